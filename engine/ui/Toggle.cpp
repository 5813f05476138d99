/*
 * Holds an on/off value and settles each change with the toggle's group before showing or
 * reporting it. Set is the path for clicks and both public setters, and the group calls back into
 * it to switch the other toggles off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace pb {

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) group_->UnregisterToggle(*this);
  group_ = group;
  // An inactive toggle only remembers the group; OnEnable registers it later.
  if (group_ && isActiveAndEnabled()) group_->RegisterToggle(*this);
  // Joining a group with an "on" toggle already in it turns the others off.
  if (group_ && isOn_ && isActiveAndEnabled()) group_->NotifyToggleOn(*this, true);
}

void Toggle::OnEnable() {
  if (group_) group_->RegisterToggle(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (group_) group_->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  isOn_ = value;
  if (group_ && isActiveAndEnabled()) {
    // isOn_ is already false when the last toggle is switched off, so AnyTogglesOn finds none and
    // the toggle goes back on. The value then differs from the request and no event is sent.
    if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
      isOn_ = true;
      group_->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  if (notify && isOn_ == value) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->tint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace pb
