#pragma once

namespace pb {

// A stereo 2-pole Butterworth low-pass (a biquad: -12 dB per octave above the cut-off, flat
// below it). Used on the mixer's master output. Not thread-safe; one per renderer.
class LowPassFilter {
 public:
  // The cut-off is clamped to [10 Hz, 0.45 × sampleRate]: at 48 kHz "open" (22000 Hz)
  // leaves everything a player can hear untouched.
  void SetCutoff(float hertz, float sampleRate);
  float cutoff() const { return cutoff_; }
  void Process(float& left, float& right);
  // Clears the filter's memory (after skipped audio, or if a value ever went non-finite).
  void Reset();
  // Non-finite state would make every later sample non-finite; this resets it instead.
  void Sanitize();

 private:
  // Direct form I: the state is the last two inputs and outputs, real signal values, so the
  // cut-off can glide while sound passes without the jumps that forms keeping derived state
  // would make.
  struct State {
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
  };
  float Run(State& s, float x) const;
  float cutoff_ = 0.0f;
  float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  State left_, right_;
};

}  // namespace pb
