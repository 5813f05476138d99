/*
 * Registers the element with UISystem while it is enabled, and detects changed wishes by comparing
 * them with the copy last taken.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Runtime.h"
#include "engine/ui/InterfaceKind.h"
#include "engine/ui/UISystem.h"

namespace pb {

LayoutElement::LayoutElement() : Component(InterfaceKind::kLayoutElement) {}

void LayoutElement::OnEnable() { runtime().GetService<UISystem>().WatchSettings(*this); }

void LayoutElement::OnDisable() {
  if (auto* ui = runtime().FindService<UISystem>()) ui->UnwatchSettings(*this);
}

bool LayoutElement::TakeSettingsChange() {
  const Wishes now{ignoreLayout, {preferredWidth, preferredHeight}, {flexibleWidth, flexibleHeight}};
  // The copy starts with the same defaults as the fields, so an untouched element reports no
  // change.
  if (now == taken_) return false;
  taken_ = now;
  return true;
}

}  // namespace pb
