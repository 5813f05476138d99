/*
 * Turns four option buttons and a confirm button into one answer. Start wires the taps to Pick,
 * which records the latest choice until Apply locks the panel and routes it to the board by slot.
 * picked_ is 0 while nothing is marked.
 */
#include "game/ui/LookOptionPanel.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/board/movementManager.h"

void LookOptionPanel::Start() {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (!options[i]) continue;
    pb::Ref<LookOptionPanel> self(this);
    const auto pick = static_cast<std::int32_t>(i + 1);
    options[i]->onClick.AddListener([self, pick] {
      if (self) self->Pick(pick);
    });
  }
  if (confirm) confirm->interactable = picked_ != 0;
}

void LookOptionPanel::Pick(std::int32_t pick) {
  if (answered_ || pick < 1 || pick > 4) return;
  picked_ = pick;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i]) marks[i]->SetActive(static_cast<std::int32_t>(i + 1) == pick);
  for (const auto& option : options)
    if (option) option->gameObject().tag = "Untagged";
  if (confirm) {
    confirm->interactable = true;
    confirm->gameObject().tag = kChoiceTag;
  }
}

bool LookOptionPanel::Apply() {
  if (answered_ || picked_ == 0) return false;
  // Set before the board is called, so a second Apply stops at the guard. With no board the panel
  // still counts as answered.
  answered_ = true;
  if (confirm) confirm->interactable = false;
  for (const auto& option : options)
    if (option) option->interactable = false;
  if (!board) return true;
  if (slot == 0) board->HairStyleChange(picked_);
  if (slot == 1) board->HairColorChange(picked_);
  if (slot == 2) board->AccessoryChange(picked_);
  return true;
}
