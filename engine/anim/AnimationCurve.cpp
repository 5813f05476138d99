/*
 * Turns a time into up to four channel values by finding the two keys around it and holding,
 * blending linearly or following a cubic between them. Sample does the search and the blend; for
 * the smooth case it asks Tangent for the slope at both ends of the segment. Both rely on the keys
 * being sorted by time.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace pb {

float AnimationCurve::Tangent(std::size_t key, int channel) const {
  if (key == 0 || key + 1 >= keys.size()) return 0.0f;
  const AnimationKey& prev = keys[key - 1];
  const AnimationKey& here = keys[key];
  const AnimationKey& next = keys[key + 1];
  float dtIn = here.time - prev.time;
  float dtOut = next.time - here.time;
  if (dtIn <= 0.0f || dtOut <= 0.0f) return 0.0f;
  float slopeIn = (here.value[channel] - prev.value[channel]) / dtIn;
  float slopeOut = (next.value[channel] - here.value[channel]) / dtOut;
  // A key that is a peak or a valley stays flat, so the curve never swings past it.
  if (slopeIn * slopeOut <= 0.0f) return 0.0f;
  float tangent = 0.5f * (slopeIn + slopeOut);
  // Limiting the tangent to three times either slope keeps each segment monotone.
  float limit = 3.0f * std::min(std::fabs(slopeIn), std::fabs(slopeOut));
  // With slopes 1 and 9 the mean is 5 and the limit 3, so the tangent becomes 3.
  return std::clamp(tangent, -limit, limit);
}

std::array<float, 4> AnimationCurve::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // This finds the first key later than `time`. The two range checks above keep it off both ends,
  // so `i1 - 1` is a valid index.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  std::size_t i1 = static_cast<std::size_t>(next - keys.begin());
  std::size_t i0 = i1 - 1;
  const AnimationKey& a = keys[i0];
  const AnimationKey& b = keys[i1];
  float span = b.time - a.time;
  if (interpolation == Interpolation::Constant || span <= 0.0f) return a.value;
  float t = (time - a.time) / span;
  std::array<float, 4> out{};
  for (int c = 0; c < components; ++c) {
    if (interpolation == Interpolation::Linear) {
      out[c] = a.value[c] + (b.value[c] - a.value[c]) * t;
      continue;
    }
    // Cubic Hermite between the two keys.
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are slopes per second while `t` runs from 0 to 1, hence the factor `span`.
    out[c] = h00 * a.value[c] + h10 * span * Tangent(i0, c) + h01 * b.value[c] +
             h11 * span * Tangent(i1, c);
  }
  return out;
}

}  // namespace pb
