/*
 * Measures contrast and perceived difference between two colours. Both measures start with Linear,
 * which undoes the sRGB curve: luminance then weighs the linear channels, while DeltaE2000 goes on
 * through ToLab and compares lightness, chroma and hue. The Lab path works in double and narrows
 * only its final result to float.
 */
#include "engine/math/ColorMetrics.h"

#include <algorithm>
#include <cmath>

namespace pb::ColorMetrics {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Linear(float channel) {
  // Channels outside 0..1 are measured as the nearest end of the range.
  const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Lab {
  double l, a, b;
};

Lab ToLab(Color c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  // sRGB to XYZ, relative to the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  // The cube root is too steep near zero, so a straight line replaces it there. The two pieces
  // meet at t = 216 / 24389, where both give 6 / 29.
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Degrees(double radians) { return radians * 180.0 / kPi; }
double Radians(double degrees) { return degrees * kPi / 180.0; }

// The hue angle in degrees, 0..360.
double Hue(double a, double b) {
  // A neutral colour has no hue angle; DeltaE2000 relies on getting 0 for it.
  if (a == 0.0 && b == 0.0) return 0.0;
  double h = Degrees(std::atan2(b, a));
  return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

float RelativeLuminance(Color c) {
  return static_cast<float>(0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b));
}

float ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // Taking the lighter colour as numerator makes argument order irrelevant. White and black give
  // 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float DeltaE2000(Color first, Color second) {
  // Sharma, Wu and Dalal's formulation (2005), with kL = kC = kH = 1.
  const Lab p = ToLab(first), q = ToLab(second);
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
  // Stretches the a axis for dull colours: g is 0.5 when both are neutral and falls towards 0 as
  // chroma grows. The 25^7 term also keeps the denominator above zero.
  const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
  const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
  const double h1 = Hue(a1, p.b), h2 = Hue(a2, q.b);

  const double dL = q.l - p.l;
  const double dC = cp2 - cp1;
  double dh = 0.0;
  if (cp1 * cp2 != 0.0) {
    dh = h2 - h1;
    // Takes the short way round the hue circle: from 350 to 10 degrees, -340 becomes 20.
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

  const double lMean = (p.l + q.l) / 2.0;
  const double cpMean = (cp1 + cp2) / 2.0;
  double hMean = h1 + h2;
  // If one colour is neutral its hue is 0, so the sum is already the other hue and must not be
  // halved. Otherwise the mean also goes the short way: 350 and 10 average to 0, not 180.
  if (cp1 * cp2 != 0.0) {
    if (std::fabs(h1 - h2) <= 180.0) hMean /= 2.0;
    else if (h1 + h2 < 360.0) hMean = (h1 + h2 + 360.0) / 2.0;
    else hMean = (h1 + h2 - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                   0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
  // Peaks at a mean hue of 275 degrees, so the chroma-hue cross term rT matters mainly for blues.
  const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
  const double cpMean7 = std::pow(cpMean, 7.0);
  const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
  const double lOff = (lMean - 50.0) * (lMean - 50.0);
  const double sL = 1.0 + 0.015 * lOff / std::sqrt(20.0 + lOff);
  const double sC = 1.0 + 0.045 * cpMean;
  const double sH = 1.0 + 0.015 * cpMean * t;
  const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return static_cast<float>(std::sqrt(l * l + c * c + h * h + rT * c * h));
}

}  // namespace pb::ColorMetrics
