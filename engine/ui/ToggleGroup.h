#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pb {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff). Toggles join with
// Toggle::SetGroup and take part while they are active and enabled.
class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

  // For Toggle: `on` was turned on, so the others go off (told to their listeners if notify).
  void NotifyToggleOn(Toggle& on, bool notify);
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace pb
