#pragma once
#include "engine/core/Behaviour.h"
#include "engine/haptics/Haptics.h"

// An entry point for controls and scene events that want a haptic "well done".
class HapticsConnector : public pb::Behaviour {
 public:
  // Plays the Success preset, whatever preset is asked for.
  void CreatePresetHapticsImpulse(pb::HapticPreset preset);
};
