/*
 * Computes the filter's coefficients when the cut-off changes and runs each stereo channel through
 * them with its own state.
 */
#include "engine/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pb {

void LowPassFilter::SetCutoff(float hertz, float sampleRate) {
  float clamped = std::clamp(hertz, 10.0f, 0.45f * sampleRate);
  // A settled cut-off costs no trigonometry when set again. cutoff_ starts at 0, below the clamp's
  // range, so a first call with a real cut-off gets past this.
  if (clamped == cutoff_) return;
  cutoff_ = clamped;
  // Bilinear-transform Butterworth section, Q = 1/sqrt(2).
  double w0 = 2.0 * std::numbers::pi * clamped / sampleRate;
  double cosW = std::cos(w0);
  double alpha = std::sin(w0) / std::numbers::sqrt2;  // sin(w0) / (2 Q)
  // Every coefficient is divided by a0, so Run needs no division.
  double a0 = 1.0 + alpha;
  b0_ = static_cast<float>((1.0 - cosW) / 2.0 / a0);
  b1_ = static_cast<float>((1.0 - cosW) / a0);
  b2_ = b0_;
  a1_ = static_cast<float>(-2.0 * cosW / a0);
  a2_ = static_cast<float>((1.0 - alpha) / a0);
}

float LowPassFilter::Run(State& s, float x) const {
  float y = b0_ * x + b1_ * s.x1 + b2_ * s.x2 - a1_ * s.y1 - a2_ * s.y2;
  // The older values must be shifted before the newer ones are overwritten.
  s.x2 = s.x1;
  s.x1 = x;
  s.y2 = s.y1;
  s.y1 = y;
  return y;
}

void LowPassFilter::Process(float& left, float& right) {
  left = Run(left_, left);
  right = Run(right_, right);
}

void LowPassFilter::Reset() {
  left_ = {};
  right_ = {};
}

void LowPassFilter::Sanitize() {
  for (State* s : {&left_, &right_}) {
    // One bad value clears its whole channel, while the other channel keeps its state.
    if (!std::isfinite(s->y1) || !std::isfinite(s->y2) || !std::isfinite(s->x1) || !std::isfinite(s->x2)) *s = {};
    // Decaying state below any audible level would otherwise turn denormal and slow the
    // mixer down in long silences.
    for (float* v : {&s->x1, &s->x2, &s->y1, &s->y2})
      if (std::fabs(*v) < 1e-20f) *v = 0.0f;
  }
}

}  // namespace pb
