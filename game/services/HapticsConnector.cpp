/*
 * Passes the request to the runtime's haptics service; the parameter is unnamed because its value
 * has no effect.
 */
#include "game/services/HapticsConnector.h"

#include "engine/core/Runtime.h"

void HapticsConnector::CreatePresetHapticsImpulse(pb::HapticPreset) {
  runtime().GetService<pb::Haptics>().PlayPreset(pb::HapticPreset::Success);
}
