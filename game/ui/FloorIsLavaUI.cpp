/*
 * Keeps one egg in step with the current player's lives and carries the tracked count over to the
 * waiting players' cards. Docking seeds the count and the cards, a landing adds or removes the egg
 * through UpdateProgress, and a turn change writes the outgoing count on the front card. The loss
 * sequence is shared state: InitializePlayer finishes it before setting the egg for the next
 * player. Separately, Update polls the lava button and the tile picker to drive the prompt panel.
 */
#include "game/ui/FloorIsLavaUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/board/piece.h"
#include "game/props/ClickTiles.h"
#include "game/props/lavaButtonPopup.h"

void FloorIsLavaUI::Start() {
  eggSource = GetComponent<pb::AudioSource>();
  if (promptPanel) promptPanel->gameObject().SetActive(false);
}

std::string FloorIsLavaUI::LifeLabel(std::int32_t count) { return count == 0 ? " " : std::to_string(count); }

// The icon whose index equals the count is switched on and the others off, so 2 lights
// scoreIcons[2]; a count with no matching icon leaves the whole row off.
void FloorIsLavaUI::ShowCountIcon(const playerCard& card, std::int32_t count) {
  for (std::size_t i = 0; i < card.scoreIcons.size(); ++i)
    if (card.scoreIcons[i]) card.scoreIcons[i]->SetActive(static_cast<std::int32_t>(i) == count);
}

void FloorIsLavaUI::InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) {
  GameplayUI::InitalizeDockedPlayers(pieces);
  // The first player's count, which the first turn change writes on their card (left at 0, it
  // showed a player who still had a life as having none). The egg stays as the scene made it.
  previousEggCount = !pieces.empty() && pieces.front() ? pieces.front()->lives : 0;
  for (std::size_t i = 0; i < waitingPlayers.size() && i + 1 < pieces.size(); ++i) {
    if (!pieces[i + 1]) continue;
    if (waitingPlayers[i].playerScore) waitingPlayers[i].playerScore->text = LifeLabel(pieces[i + 1]->lives);
    ShowCountIcon(waitingPlayers[i], pieces[i + 1]->lives);
  }
}

void FloorIsLavaUI::UpdateTurns(piece& newCurrentPiece, bool) {
  // The front card is the one the turn change refills with the outgoing player.
  if (!waitingPlayers.empty()) {
    const playerCard& front = waitingPlayers.front();
    if (front.playerScore) front.playerScore->text = LifeLabel(previousEggCount);
    ShowCountIcon(front, previousEggCount);
  }
  // The base call moves the front card to the back of the queue, so the card must be written
  // before it; InitializePlayer overwrites the count, so it comes last.
  GameplayUI::UpdateTurns(newCurrentPiece, false);
  InitializePlayer(newCurrentPiece);
}

void FloorIsLavaUI::InitializePlayer(piece& currentPlayerPiece) {
  // A loss still playing ends first, so it cannot hide the next player's egg.
  if (eggLoss.IsActive()) eggLoss.Complete();
  if (egg) egg->gameObject().SetActive(currentPlayerPiece.lives > 0);
  previousEggCount = currentPlayerPiece.lives;
}

void FloorIsLavaUI::UpdateProgress(piece& changedPiece) {
  if (!egg) return;
  const bool shown = egg->gameObject().activeSelf();
  if (changedPiece.lives > 0 && !shown) {
    AddCoin(*egg);
  } else if (changedPiece.lives <= 0 && shown) {
    RemoveCoin(*egg);
  }
}

void FloorIsLavaUI::AddCoin(pb::RectTransform& coin) {
  coin.gameObject().SetActive(true);
  ++previousEggCount;
}

void FloorIsLavaUI::RemoveCoin(pb::RectTransform& coin) {
  const pb::Vector2 restPosition = coin.anchoredPosition();
  const float d = eggAnimationDuration;
  if (eggLoss.IsActive()) eggLoss.Complete();
  pb::Sequence loss = pb::Tweens::Sequence(runtime());
  loss.Insert(0.0f, pb::DOShakeAnchorPos(coin, d, 1.0f, 10, 90.0f, false, true));
  // Appended after the shake, the jump runs from d to 2d: with d at 0.5 the callback hides the egg
  // 1.0 second after the loss.
  loss.Append(pb::DOJumpAnchorPos(coin, eggJumpTarget, eggJumpForce, 1, d).SetEase(pb::Ease::Linear));
  pb::Ref<pb::RectTransform> handle(coin);
  loss.AppendCallback([handle, restPosition] {
    if (!handle) return;
    handle->gameObject().SetActive(false);
    // The jump leaves the coin away from home, so it is put back here for the next time it is
    // shown.
    handle->SetAnchoredPosition(restPosition);
  });
  eggLoss = loss;
  // The count drops at once, not when the animation ends, so a turn change during the loss already
  // writes the lower number.
  --previousEggCount;
  if (eggSource) eggSource->Play();
}

std::string FloorIsLavaUI::CurrentPrompt() const {
  // A pressable button outranks a pending tile pick when both wait.
  if (lavaButton && lavaButton->IsPressable()) return kButtonPrompt;
  if (clickTiles && clickTiles->IsPickPending()) return clickTiles->IsRescue() ? kRescuePrompt : kLavaPrompt;
  return {};
}

void FloorIsLavaUI::Update() {
  if (!promptPanel) return;
  const std::string prompt = CurrentPrompt();
  const bool show = !prompt.empty();
  // The text is refreshed before the return below, so the prompt can change while the panel stays
  // open.
  if (show && promptText && promptText->text != prompt) promptText->text = prompt;
  // Only a change of visibility gets past this point; otherwise the scale animation would restart
  // every frame.
  if (promptPanel->gameObject().activeSelf() == show) return;
  promptPanel->gameObject().SetActive(show);
  if (show) {
    promptPanel->transform().SetLocalScale({0.6f, 0.6f, 1.0f});
    pb::DOScale(promptPanel->transform(), 1.0f, 0.25f).SetEase(pb::Ease::OutBack);
  }
}
