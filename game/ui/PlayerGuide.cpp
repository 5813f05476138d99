/*
 * Fades a tap prompt and a timed note in and out every frame, and switches the legend on or off in
 * one step. Update polls the board and the die to decide on the prompt, while notes arrive through
 * the event-log listener that Start adds and OnDestroy removes. An open legend holds the prompt
 * back but leaves a note alone.
 */
#include "game/ui/PlayerGuide.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/die/DieManager.h"
#include "game/services/GameEventLog.h"

namespace {

// Moves a group's alpha toward `target` by a fade of `seconds`.
void FadeToward(pb::CanvasGroup& group, float target, float seconds, float delta) {
  const float step = seconds > 0.0f ? delta / seconds : 1.0f;
  // Clamping at the target stops an overshoot: with a 0.3 s fade, a 0.06 s frame steps 0.2, so 0.9
  // on its way up lands on 1.0.
  group.alpha = group.alpha < target ? std::min(target, group.alpha + step) : std::max(target, group.alpha - step);
}

}  // namespace

void PlayerGuide::Start() {
  if (!board) board = movementManager::Instance(runtime());
  if (!dieManager) dieManager = runtime().FindObjectOfType<DieManager>();
  if (promptGroup) promptGroup->alpha = 0.0f;
  if (noteGroup) noteGroup->alpha = 0.0f;
  SetLegendOpen(false);
  pb::Ref<PlayerGuide> self(this);
  listener_ = GameEventLog::Of(runtime()).AddListener([self](const GameEvent& e) {
    if (self && e.kind == GameEvent::Kind::Shuffle && !self->shuffleNote.empty()) self->ShowNote(self->shuffleNote);
  });
}

void PlayerGuide::OnDestroy() {
  // -1 means no listener was added, so a destroy before Start removes nothing.
  if (listener_ >= 0) GameEventLog::Of(runtime()).RemoveListener(listener_);
  listener_ = -1;
}

bool PlayerGuide::PromptWanted() {
  if (!board || !dieManager || !dieManager->GetWaitingForClick() || board->gameOver) return false;
  piece* current = board->GetCurrentPiece();
  if (!current) return false;
  // Written only while a throw is awaited, so a prompt that is fading out keeps its last words.
  if (promptText) promptText->text = Prompt(current->PlayerPort, current->PlayerName);
  return true;
}

void PlayerGuide::Update() {
  const float delta = runtime().time().unscaledDeltaTime();
  if (promptGroup) FadeToward(*promptGroup, PromptWanted() && !legendOpen_ ? 1.0f : 0.0f, fadeSeconds, delta);
  if (noteGroup) {
    noteLeft_ = std::max(0.0f, noteLeft_ - delta);
    FadeToward(*noteGroup, noteLeft_ > 0.0f ? 1.0f : 0.0f, fadeSeconds, delta);
  }
}

void PlayerGuide::ShowNote(const std::string& text) {
  if (noteText) noteText->text = text;
  // A second note replaces the first and starts the full stay again.
  noteLeft_ = noteSeconds;
}

void PlayerGuide::SetLegendOpen(bool open) {
  legendOpen_ = open;
  if (!legendGroup) return;
  legendGroup->alpha = open ? 1.0f : 0.0f;
  legendGroup->interactable = open;
  legendGroup->blocksRaycasts = open;
}
