/*
 * A plain RGBA value with per-channel arithmetic, named constants, blending and HSV conversion.
 * The operators don't clamp, so sums and differences can leave 0..1 and stay there until the
 * caller limits them.
 */
#pragma once

namespace pb {

// RGBA with float channels in 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // 0xRRGGBB with an optional alpha.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    // 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b = 0. Bits above the low 24 are
    // masked off, so alpha must come through its own parameter.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Alpha is scaled too; follow with WithAlpha to dim a colour and keep its opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Exact float comparison, so colours that differ only by rounding are unequal.
  constexpr bool operator==(const Color&) const = default;

  static Color Lerp(Color x, Color y, float t);
  // A t outside 0..1 extrapolates past the end colours.
  static Color LerpUnclamped(Color x, Color y, float t);
  // Hue, saturation and value all in 0..1.
  static Color HSVToRGB(float h, float s, float v);
  // Alpha is dropped, so a round trip through HSV comes back opaque.
  static void RGBToHSV(Color c, float& h, float& s, float& v);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace pb
