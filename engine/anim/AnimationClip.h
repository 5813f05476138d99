#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace pb {

template <class T>
struct Keyframe {
  float time = 0.0f;
  T value{};
};

// Shared animation data: curves over the properties of the object it plays on (or of its
// descendants by path) and events at set times. Clips are built once and shared by every
// animator that plays them; playing never changes a clip.
class AnimationClip {
 public:
  // `length` <= 0: the clip lasts until its last key or event.
  static std::shared_ptr<AnimationClip> Make(std::string name, float length = 0.0f, bool loop = false);

  std::string name;
  bool loop = false;  // the default of the states that play it

  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

  // Paths are slash-separated child names below the animated object ("" for the object).
  AnimationClip& AnimateLocalPosition(std::string path, const std::vector<Keyframe<Vector3>>& keys,
                                      Interpolation interpolation = Interpolation::Linear);
  AnimationClip& AnimateLocalScale(std::string path, const std::vector<Keyframe<Vector3>>& keys,
                                   Interpolation interpolation = Interpolation::Linear);
  // Euler angles are interpolated per axis (so 0 to 360 turns a full circle), then applied.
  AnimationClip& AnimateLocalEulerAngles(std::string path, const std::vector<Keyframe<Vector3>>& keys,
                                         Interpolation interpolation = Interpolation::Linear);
  // Activation always steps: each key holds until the next.
  AnimationClip& AnimateActive(std::string path, const std::vector<Keyframe<bool>>& keys);
  // A float or colour property registered in AnimationBindings ("alpha", "color", ...).
  AnimationClip& AnimateFloat(std::string path, std::string property,
                              const std::vector<Keyframe<float>>& keys,
                              Interpolation interpolation = Interpolation::Linear);
  AnimationClip& AnimateColor(std::string path, std::string property,
                              const std::vector<Keyframe<Color>>& keys,
                              Interpolation interpolation = Interpolation::Linear);

  AnimationClip& AddEvent(float time, std::string functionName);
  AnimationClip& AddEvent(float time, std::function<void(Animator&)> callback);
  AnimationClip& AddEvent(AnimationEvent event);

  const std::vector<AnimationCurve>& curves() const { return curves_; }
  // Sorted by time (events at the same time keep the order they were added in).
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  AnimationCurve& AddCurve(std::string path, AnimatedProperty property, std::string propertyName,
                           int components, Interpolation interpolation);

  float length_ = 0.0f;
  std::vector<AnimationCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace pb
