/*
 * Turns pointer and selection events into a tint for the target graphic. The handlers only record
 * flags, and a press also asks the event system for the selection; currentState then derives one
 * state from the flags and LateUpdate writes its colour. Nothing is tinted at the moment of an
 * event, so several in one frame show only their final result.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace pb {

bool Selectable::IsInteractable() const { return interactable && groups_.AllowsInteraction(gameObject()); }

Selectable::State Selectable::currentState() const {
  // The order is the priority: a control both hovered and held shows as pressed, and once released
  // it shows as selected rather than highlighted.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (selected_) return State::Selected;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Cleared so that a control enabled again doesn't start out pressed or highlighted; selected_ is
  // left to OnDeselect.
  pointerDown_ = pointerInside_ = false;
  if (targetGraphic && transition == Transition::ColorTint) targetGraphic->tint = Color::white();
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  if (transition != Transition::ColorTint) return;
  // A control added before its image finds it on first use.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  if (!targetGraphic) return;
  Color c = colors.normalColor;
  switch (currentState()) {
    case State::Normal: c = colors.normalColor; break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Selected: c = colors.selectedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
  }
  // Replaces the whole tint in each LateUpdate, so a tint set elsewhere on this graphic doesn't
  // last.
  targetGraphic->tint = c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  if (IsInteractable()) runtime().GetService<EventSystem>().SetSelectedGameObject(&gameObject());
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnSelect(BaseEventData&) { selected_ = true; }
void Selectable::OnDeselect(BaseEventData&) { selected_ = false; }

}  // namespace pb
