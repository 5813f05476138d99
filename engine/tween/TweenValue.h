#pragma once
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace pb {

// What a tweener needs of a value type: unclamped interpolation (overshooting eases go past
// the ends), relative offsets (Add), the change of one cycle (Difference) applied `times`
// over (Repeat, for incremental loops), and rounding for snapping.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float offset) { return a + offset; }
  static float Difference(float from, float to) { return to - from; }
  static float Repeat(float a, float change, int times) { return a + change * static_cast<float>(times); }
  static float Round(float v) { return std::round(v); }
};

template <>
struct TweenValue<Vector2> {
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
  static Vector2 Add(Vector2 a, Vector2 offset) { return a + offset; }
  static Vector2 Difference(Vector2 from, Vector2 to) { return to - from; }
  static Vector2 Repeat(Vector2 a, Vector2 change, int times) { return a + change * static_cast<float>(times); }
  static Vector2 Round(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct TweenValue<Vector3> {
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
  static Vector3 Add(Vector3 a, Vector3 offset) { return a + offset; }
  static Vector3 Difference(Vector3 from, Vector3 to) { return to - from; }
  static Vector3 Repeat(Vector3 a, Vector3 change, int times) { return a + change * static_cast<float>(times); }
  static Vector3 Round(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <>
struct TweenValue<Color> {
  static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
  static Color Add(Color a, Color offset) { return a + offset; }
  static Color Difference(Color from, Color to) { return to - from; }
  static Color Repeat(Color a, Color change, int times) { return a + change * static_cast<float>(times); }
  static Color Round(Color v) { return v; }
};

// Rotations interpolate the shortest way round; a relative end turns on from the start
// (start * offset).
template <>
struct TweenValue<Quaternion> {
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
  static Quaternion Add(Quaternion a, Quaternion offset) { return (a * offset).normalized(); }
  static Quaternion Difference(Quaternion from, Quaternion to) { return Quaternion::Inverse(from) * to; }
  static Quaternion Repeat(Quaternion a, Quaternion change, int times) {
    Quaternion r = a;
    for (int i = 0; i < times; ++i) r = r * change;
    return r.normalized();
  }
  static Quaternion Round(Quaternion v) { return v; }
};

}  // namespace pb
