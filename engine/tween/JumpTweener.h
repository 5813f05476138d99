#pragma once
#include <cmath>

#include "engine/tween/ValueTweener.h"

namespace pb {

// A position tweener that hops: the straight line from start to end follows the ease, and
// each of `jumps` equal parts of the (linear) time adds a parabola of height `jumpPower` to
// y, zero at both ends of the part, so the last hop lands exactly on the end.
class JumpTweener : public ValueTweener<Vector3> {
 public:
  JumpTweener(TweenManager& manager, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
              Vector3 end, float jumpPower, int jumps, float duration)
      : ValueTweener<Vector3>(manager, std::move(getter), std::move(setter), end, duration),
        jumpPower_(jumpPower),
        jumps_(jumps < 1 ? 1 : jumps) {}

 protected:
  Vector3 Shape(Vector3 value, float t) override {
    float f = t * static_cast<float>(jumps_);
    f -= std::floor(f);
    value.y += jumpPower_ * 4.0f * f * (1.0f - f);
    return value;
  }

 private:
  float jumpPower_;
  int jumps_;
};

}  // namespace pb
