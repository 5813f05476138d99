/*
 * Blends colours and converts between RGB and HSV, with hue held as a fraction of a full turn.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace pb {

Color Color::LerpUnclamped(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

Color Color::Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f)); }

Color Color::HSVToRGB(float h, float s, float v) {
  // Hue wraps round, so 1.25 and -0.75 both act as 0.25.
  h = h - std::floor(h);
  if (s <= 0.0f) return {v, v, v, 1.0f};
  float sector = h * 6.0f;
  // A tiny negative hue can round to exactly 1 after wrapping, which gives sector 6; the modulo
  // brings it back to 0.
  int i = static_cast<int>(std::floor(sector)) % 6;
  float f = sector - std::floor(sector);
  float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  v = mx;
  s = mx > 0.0f ? d / mx : 0.0f;
  // Greys have no hue, and going on would divide by a zero d.
  if (d <= 0.0f) {
    h = 0.0f;
    return;
  }
  // Adding 6 keeps hues between magenta and red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, then
  // about 0.917.
  if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
  else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
  else h = (c.r - c.g) / d + 4.0f;
  h /= 6.0f;
}

}  // namespace pb
