#pragma once
#include <cstdint>
#include <limits>

namespace pb {

// The runtime's clock. All game timing reads game time: scaled by timeScale, advanced once
// per frame by Runtime::Step. During fixed steps, time and deltaTime read the fixed clock.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A frame longer than this (a hitch, a breakpoint) is treated as this long.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  std::int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  float timeScale = 1.0f;
  float fixedDeltaTime = kFixedDeltaTime;

  // The window build stops stepping and drawing while nothing changes. Anything busy (a
  // tween, a body in motion, an animator, a playing sound) calls KeepAwake while it works;
  // the frame loop keeps going until that many seconds of unscaled time have passed.
  void KeepAwake(double seconds = 0.5) {
    if (unscaledTime_ + seconds > keepAwakeUntil_) keepAwakeUntil_ = unscaledTime_ + seconds;
  }
  bool keptAwake() const { return unscaledTime_ < keepAwakeUntil_; }

  // Ambient motion that never ends (idle loops of animators) pauses once nobody has touched
  // the screen for this many seconds of unscaled time, so an untouched window can stop
  // drawing; the next touch resumes it. Never, unless the window build sets it.
  double ambientPauseAfter = std::numeric_limits<double>::infinity();
  bool ambientPaused() const { return unscaledTime_ - lastInputTime_ >= ambientPauseAfter; }
  // The runtime notes every frame with input.
  void NoteInput() { lastInputTime_ = unscaledTime_; }

 private:
  friend class Runtime;
  double time_ = 0.0;
  double fixedTime_ = 0.0;
  double unscaledTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  double keepAwakeUntil_ = 0.0;
  double lastInputTime_ = 0.0;
};

}  // namespace pb
