#pragma once
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/RandomStream.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

namespace pb {

// Paths of offsets for shakes and punches: waypoints evenly spaced in time, the i-th reached
// at (i + 1) / n of the way; the path starts at zero and its last waypoint is zero.
namespace OffsetPaths {
// See Tweens::Shake. `planar`: directions stay in the x-y plane.
std::vector<Vector3> Shake(RandomStream& random, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut, bool planar);
// See Tweens::Punch.
std::vector<Vector3> Punch(Vector3 punch, int vibrato, float elasticity);
// The offset at eased progress e (0..1) along `path`.
Vector3 At(const std::vector<Vector3>& path, float e);
}  // namespace OffsetPaths

// A tweener that moves a value along a path of offsets from the value it had when it started
// (shakes and punches); it ends where it started. The path is built when it starts, so
// random draws happen then.
template <class T>
class OffsetTweener : public TweenCore {
 public:
  using Combine = std::function<T(T start, Vector3 offset)>;
  using BuildPath = std::function<std::vector<Vector3>()>;

  OffsetTweener(TweenManager& manager, std::function<T()> getter, std::function<void(T)> setter,
                Combine combine, BuildPath buildPath, float duration)
      : TweenCore(manager),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        combine_(std::move(combine)),
        buildPath_(std::move(buildPath)),
        duration_(duration > 0.0f ? duration : 0.0f) {
    ease = Ease::Linear;
  }

  bool snapping = false;

  float CycleDuration() const override { return duration_; }

 protected:
  void Capture() override {
    start_ = getter_();
    path_ = buildPath_();
  }
  void Render(int cycle, float, float to, bool) override {
    float t = duration_ > 0.0f ? to / duration_ : 1.0f;
    if (loopType == LoopType::Yoyo && (cycle & 1)) t = 1.0f - t;
    T value = combine_(start_, OffsetPaths::At(path_, Evaluate(ease, t)));
    if (snapping) value = TweenValue<T>::Round(value);
    setter_(value);
  }
  void RewindContent() override { setter_(start_); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  Combine combine_;
  BuildPath buildPath_;
  float duration_;
  T start_{};
  std::vector<Vector3> path_;
};

}  // namespace pb
