#pragma once
#include <array>
#include <string>
#include <vector>

namespace pb {

// What a curve drives on the object it is bound to. Float and Color go through the
// AnimationBindings registry by property name; the others are the transform and activation.
enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles, Active, Float, Color };

// How values between two keys are found. Smooth passes through every key with eased
// tangents that never overshoot: flat at the first and last key and at local extremes.
// Constant holds each key's value until the next key.
enum class Interpolation { Linear, Smooth, Constant };

struct AnimationKey {
  float time = 0.0f;
  std::array<float, 4> value{};
};

// One animated property of one object, found by `path` (slash-separated child names below
// the animated object; empty for the object itself). Values have `components` channels:
// 3 for positions, scales and Euler angles, 4 for colours, 1 otherwise.
struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::string propertyName;  // Float and Color curves only
  int components = 1;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<AnimationKey> keys;  // sorted by time

  // Before the first key: the first value; after the last: the last value. No keys: zeros.
  std::array<float, 4> Sample(float time) const;
  float lastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }

 private:
  float Tangent(std::size_t key, int channel) const;
};

}  // namespace pb
