/*
 * Adds coin counts to the shared turn display: labels on the waiting cards and a row of coins for
 * the current player. previousCoinCount follows the current player's coins; a turn change saves it
 * for the card that takes the outgoing player, and the row is then rebuilt for the incoming one.
 * Removal animations are kept in coinRemovals so that they can be completed early.
 */
#include "game/ui/PirateIslandUI.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"

void PirateIslandUI::Start() { coinSource = GetComponent<pb::AudioSource>(); }

// Zero gives a single space, so the label looks blank instead of reading "0".
std::string PirateIslandUI::CoinLabel(std::int32_t count) { return count == 0 ? " " : std::to_string(count); }

void PirateIslandUI::ShowCountIcon(const playerCard& card, std::int32_t count) {
  // Entry i is the icon for a count of i; a count past the end hides them all.
  for (std::size_t i = 0; i < card.scoreIcons.size(); ++i)
    if (card.scoreIcons[i]) card.scoreIcons[i]->SetActive(static_cast<std::int32_t>(i) == count);
}

void PirateIslandUI::InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) {
  GameplayUI::InitalizeDockedPlayers(pieces);
  // pieces[0] has no waiting card, so card i shows piece i + 1: with four pieces, cards 0 to 2 are
  // filled.
  for (std::size_t i = 0; i < waitingPlayers.size() && i + 1 < pieces.size(); ++i)
    if (waitingPlayers[i].playerScore && pieces[i + 1])
      waitingPlayers[i].playerScore->text = CoinLabel(pieces[i + 1]->GetTokenAmount());
}

void PirateIslandUI::UpdateTurns(piece& newCurrentPiece, bool) {
  // The front card is the one the turn change refills with the outgoing player: it gets the
  // count tracked for them, when it changes hands (OnCardRefilled); the coin row shows the
  // incoming player's coins when the left bar does (OnCurrentPlayerShown).
  outgoingCoinCount = previousCoinCount;
  // RemoveCoin lowered the count when it started, so finishing early does not change the number
  // just saved.
  FinishCoinRemovals();
  GameplayUI::UpdateTurns(newCurrentPiece, false);
}

void PirateIslandUI::FinishCoinRemovals() {
  std::vector<pb::Sequence> running;
  // The member is emptied first, so a removal added during a completion goes to the new list and
  // not the one being walked.
  running.swap(coinRemovals);
  for (pb::Sequence& removal : running)
    if (removal.IsActive()) removal.Complete();
}

void PirateIslandUI::OnCardRefilled(const playerCard& card) {
  if (card.playerScore) card.playerScore->text = CoinLabel(outgoingCoinCount);
  ShowCountIcon(card, outgoingCoinCount);
}

void PirateIslandUI::OnCurrentPlayerShown(piece& player) { InitializePlayer(player); }

void PirateIslandUI::InitializePlayer(piece& currentPlayerPiece) {
  // Comes before the row is reset, or a running removal would go on moving a coin that now stands
  // for the incoming player.
  FinishCoinRemovals();
  const std::int32_t tokens = currentPlayerPiece.GetTokenAmount();
  for (std::size_t i = 0; i < coins.size() && i < kRowCoins; ++i) {
    if (!coins[i]) continue;
    coins[i]->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    coins[i]->gameObject().SetActive(static_cast<std::int32_t>(i) < tokens);
  }
  // Sets the base that AddCoin and RemoveCoin count from.
  previousCoinCount = tokens;
}

void PirateIslandUI::UpdateProgress(piece& changedPiece) {
  const std::int32_t tokens = changedPiece.GetTokenAmount();
  // At most one coin is handled per call, the first that disagrees with the count. With coins 0 to
  // 2 shown, a count of 2 removes coin 2; with coins 0 and 1 shown, a count of 3 picks coin 2 for
  // AddCoin.
  for (std::size_t i = 0; i < coins.size(); ++i) {
    if (!coins[i]) continue;
    const std::int32_t index = static_cast<std::int32_t>(i);
    const bool shown = coins[i]->gameObject().activeSelf();
    if (index < tokens && !shown) {
      AddCoin(*coins[i]);
      return;
    }
    if (index == tokens && shown) {
      RemoveCoin(*coins[i]);
      return;
    }
  }
}

void PirateIslandUI::AddCoin(pb::RectTransform&) { ++previousCoinCount; }

void PirateIslandUI::RemoveCoin(pb::RectTransform& coin) {
  // Read before the shake and the jump move the coin; the final callback puts it back there, ready
  // to be shown again in its slot.
  const pb::Vector2 restPosition = coin.anchoredPosition();
  isTweening = true;
  // The shake and the jump take half each, so a removal lasts the lead plus coinAnimationDuration.
  const float half = coinAnimationDuration / 2.0f;
  pb::Sequence removal = pb::Tweens::Sequence(runtime());
  removal.AppendInterval(kCoinRemovalLeadSeconds);
  removal.Append(pb::DOShakeAnchorPos(coin, half, 1.0f, 10, 90.0f, false, true));
  removal.Append(
      pb::DOJumpAnchorPos(coin, coinJumpTarget, coinJumpForce, 1, half).SetEase(pb::Ease::Linear));
  pb::Ref<PirateIslandUI> self(this);
  pb::Ref<pb::RectTransform> coinHandle(coin);
  removal.AppendCallback([self, coinHandle, restPosition] {
    if (coinHandle) {
      coinHandle->gameObject().SetActive(false);
      coinHandle->SetAnchoredPosition(restPosition);
    }
    if (self) self->isTweening = false;
  });

  coinRemovals.push_back(removal);
  // Lowered now and not in the callback, so a turn change during the animation saves the new
  // count.
  --previousCoinCount;
  // Delayed by the same lead as the sequence, so the sound starts with the shake.
  if (coinSource) coinSource->PlayDelayed(kCoinRemovalLeadSeconds);
}

void PirateIslandUI::TriggerRemoveTurn(bool b) {
  if (b) return;
  // With no text to pulse there is no completion to wait for, so the finish is signalled at once.
  if (!SkippedTurnText) {
    FinishIntroAnimation();
    return;
  }
  pb::Ref<PirateIslandUI> self(this);
  // Two yoyo loops scale the text to 1 and back, so the finish comes after twice
  // kSkippedTurnPulseSeconds.
  pb::DOScale(SkippedTurnText->transform(), 1.0f, kSkippedTurnPulseSeconds)
      .SetLoops(2, pb::LoopType::Yoyo)
      .OnComplete([self] {
        if (self) self->FinishIntroAnimation();
      });
}
