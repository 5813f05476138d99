#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Vector3.h"

namespace pb {
class Runtime;
}

// Small builders for the boards' effect animations: controllers that rest until a named
// trigger plays a clip once, and key lists written as (time, value) pairs.
struct EffectAnimations {
  static constexpr const char* kIdleState = "Idle";

  // Rests in "Idle" (looping `idle` when given); setting `trigger` plays `clip` once in the
  // state `stateName`, after which it rests again. A trigger set while the clip plays is
  // kept and plays it once more afterwards.
  static std::shared_ptr<pb::AnimatorController> Triggered(const std::string& name, const std::string& trigger,
                                                           const std::string& stateName,
                                                           std::shared_ptr<pb::AnimationClip> clip,
                                                           std::shared_ptr<pb::AnimationClip> idle = nullptr);

  static std::vector<pb::Keyframe<pb::Vector3>> Uniform(std::initializer_list<std::pair<float, float>> keys);
  static std::vector<pb::Keyframe<pb::Vector3>> Vectors(std::initializer_list<std::pair<float, pb::Vector3>> keys);
  static std::vector<pb::Keyframe<float>> Floats(std::initializer_list<std::pair<float, float>> keys);
  static std::vector<pb::Keyframe<bool>> Flags(std::initializer_list<std::pair<float, bool>> keys);

  // Lets clips fade world sprites and meshes ("alpha") in this runtime.
  static void BindWorldProperties(pb::Runtime& runtime);
};
