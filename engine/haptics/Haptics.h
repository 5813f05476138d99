#pragma once
#include <deque>
#include <memory>

#include "engine/core/Runtime.h"

namespace pb {

// The phone haptics library's named patterns.
enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

enum class HapticKind { Preset, Emphasis };

struct HapticRequest {
  double time = 0.0;  // game seconds
  HapticKind kind = HapticKind::Preset;
  HapticPreset preset = HapticPreset::Selection;  // presets only
  float amplitude = 0.0f;  // 0..1; a preset's own strength
  float frequency = 0.0f;  // 0..1; a preset's own sharpness
  bool played = false;     // false when haptics were switched off
};

// Haptic feedback. Every request is recorded (tests and traces read `requests`); while
// `enabled`, it also rumbles the first haptic device or game controller SDL finds, except in
// headless runs, which never touch a device. Without a device the requests are only recorded.
class Haptics : public Service {
 public:
  // The oldest requests are dropped beyond this many (a long autoplayed run).
  static constexpr std::size_t kCapacity = 10000;

  explicit Haptics(Runtime& runtime);
  ~Haptics() override;

  bool enabled = true;

  void PlayPreset(HapticPreset preset);
  // One short pulse. Amplitude and frequency are clamped to 0..1 (not-a-number reads as 0).
  void PlayEmphasis(float amplitude, float frequency);

  const std::deque<HapticRequest>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  // Whether a device was found (only looked for once something is played outside headless runs).
  bool hasDevice() const;

 private:
  struct Device;
  void Record(HapticRequest request, int durationMilliseconds);

  Runtime& runtime_;
  std::deque<HapticRequest> requests_;
  std::unique_ptr<Device> device_;  // opened on the first played request
};

}  // namespace pb
