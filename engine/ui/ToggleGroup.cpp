/*
 * Keeps the list of participating toggles and switches off the others when one goes on. The
 * switching goes through each toggle's own setter, which asks this group whether it may go off, so
 * allowSwitchOff is raised around those calls.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace pb {

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // Without this, the last toggle on would turn itself back on.
  allowSwitchOff = true;
  auto copy = toggles_;
  for (auto& t : copy)
    if (t) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  // Iterates over a copy, since a listener may enable, disable or regroup toggles and so change
  // the list.
  auto copy = toggles_;
  for (auto& t : copy) {
    if (!t || t.get() == &on) continue;
    // Off is always allowed here: `on` is on.
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // SetGroup and OnEnable can both register the same toggle, so a repeat is ignored.
  for (auto& t : toggles_)
    if (t.get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // Also drops entries whose Ref has become empty.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; }),
                 toggles_.end());
}

}  // namespace pb
