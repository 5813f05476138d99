/*
 * Turns preset and emphasis requests into rumble. Both entry points build a request stamped with
 * game time and pass it to Record, which logs it before deciding whether to play it. Device holds
 * the SDL subsystems and the one handle it found, a haptic device in preference to a game
 * controller.
 */
#include "engine/haptics/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pb {

namespace {

// The finite check comes first because clamp would pass a NaN through; infinities become 0 too,
// not 1.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

struct PresetPattern {
  float amplitude;
  float frequency;
  int milliseconds;
};

// Rumble stand-ins for the phone patterns: light ticks for selections, longer and stronger
// pulses for outcomes and impacts.
PresetPattern Pattern(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return {0.3f, 0.9f, 15};
    case HapticPreset::Success: return {0.6f, 0.7f, 120};
    case HapticPreset::Warning: return {0.7f, 0.5f, 150};
    case HapticPreset::Failure: return {0.9f, 0.3f, 200};
    case HapticPreset::LightImpact: return {0.35f, 0.6f, 25};
    case HapticPreset::MediumImpact: return {0.6f, 0.5f, 35};
    case HapticPreset::HeavyImpact: return {1.0f, 0.4f, 50};
    case HapticPreset::RigidImpact: return {0.8f, 1.0f, 20};
    case HapticPreset::SoftImpact: return {0.5f, 0.2f, 45};
  }
  // Reached only by a value that is none of the enumerators.
  return {0.5f, 0.5f, 30};
}

constexpr int kEmphasisMilliseconds = 40;

}  // namespace

struct Haptics::Device {
  bool opened = false;
  bool subsystems = false;
  SDL_Haptic* haptic = nullptr;
  SDL_GameController* controller = nullptr;

  void Open() {
    opened = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
    subsystems = true;
    if (SDL_NumHaptics() > 0) {
      haptic = SDL_HapticOpen(0);
      // A device that cannot do simple rumble is closed again, which gives the controller search
      // below its turn.
      if (haptic && (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0)) {
        SDL_HapticClose(haptic);
        haptic = nullptr;
      }
    }
    if (!haptic)
      for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
  }
  void Rumble(float amplitude, float frequency, int milliseconds) {
    auto ms = static_cast<Uint32>(milliseconds);
    if (haptic) {
      SDL_HapticRumblePlay(haptic, amplitude, ms);
    } else if (controller) {
      // Dual-motor pads: the heavy motor carries the low frequencies, the light one the high.
      auto low = static_cast<Uint16>(amplitude * (1.0f - frequency) * 65535.0f);
      // The motors share the amplitude: HeavyImpact, 1.0 at frequency 0.4, sends about 39321 to
      // the low motor and 26214 to this one. Both inputs must lie in 0..1 for the products to fit
      // 16 bits.
      auto high = static_cast<Uint16>(amplitude * frequency * 65535.0f);
      SDL_GameControllerRumble(controller, low, high, ms);
    }
  }
  // Handles are closed before the subsystems they belong to are quit.
  ~Device() {
    if (haptic) SDL_HapticClose(haptic);
    if (controller) SDL_GameControllerClose(controller);
    if (subsystems) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
  }
};

Haptics::Haptics(Runtime& runtime) : runtime_(runtime) {}

// Defined here, where Device is complete, because unique_ptr needs the full type to delete it.
Haptics::~Haptics() = default;

bool Haptics::hasDevice() const { return device_ && (device_->haptic || device_->controller); }

void Haptics::PlayPreset(HapticPreset preset) {
  PresetPattern p = Pattern(preset);
  Record({runtime_.time().timeAsDouble(), HapticKind::Preset, preset, p.amplitude, p.frequency, enabled},
         p.milliseconds);
}

void Haptics::PlayEmphasis(float amplitude, float frequency) {
  Record({runtime_.time().timeAsDouble(), HapticKind::Emphasis, HapticPreset::Selection, Unit(amplitude),
          Unit(frequency), enabled},
         kEmphasisMilliseconds);
}

void Haptics::Record(HapticRequest request, int durationMilliseconds) {
  if (requests_.size() >= kCapacity) requests_.pop_front();
  requests_.push_back(request);
  if (!request.played || runtime_.options().headless) return;
  // The Device is kept even if it found nothing, so the search runs once and later calls pass
  // through Rumble without effect.
  if (!device_) {
    device_ = std::make_unique<Device>();
    device_->Open();
  }
  device_->Rumble(request.amplitude, request.frequency, durationMilliseconds);
}

}  // namespace pb
