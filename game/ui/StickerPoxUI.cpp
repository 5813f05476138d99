/*
 * Keeps a piece's list of sticker pictures matched to its tokens and draws the current player's
 * list in the slots. InitalizeDockedPlayers deals the starting pictures, and each turn change
 * redraws the slots through InitializePlayer. Within a turn UpdateProgress changes the list at
 * once, while the slot follows by animation. previousCoinCount carries the number of filled slots
 * between those animations, and slotsTurn and removals let a turn change cut off the ones left
 * over.
 */
#include "game/ui/StickerPoxUI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/SPUIPlayerCardScoreIndicator.h"

void StickerPoxUI::Start() { coinSource = GetComponent<pb::AudioSource>(); }

std::shared_ptr<pb::Sprite> StickerPoxUI::PickRandomStickerPox() {
  // An empty pool gives a null picture, which callers still push, so the list grows by one for
  // each sticker either way.
  if (StickerPoxImages.empty()) return nullptr;
  const int pick = runtime().random().Range(0, static_cast<int>(StickerPoxImages.size()));
  return StickerPoxImages[static_cast<std::size_t>(pick)];
}

void StickerPoxUI::GivePieceRandomStickerPox(piece& receiver, bool overrideStickerMax) {
  if (receiver.stickers.size() != static_cast<std::size_t>(kSlots) || overrideStickerMax) {
    receiver.stickers.push_back(PickRandomStickerPox());
    return;
  }
  runtime().log().Info("Player already has 3 stickers!");
}

void StickerPoxUI::ShowInSlot(pb::Image& slot, std::shared_ptr<pb::Sprite> sprite, float alpha) {
  slot.sprite = std::move(sprite);
  slot.color = {1.0f, 1.0f, 1.0f, alpha};
}

void StickerPoxUI::InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) {
  GameplayUI::InitalizeDockedPlayers(pieces);
  if (gameManager)
    for (const pb::Ref<piece>& player : gameManager->players)
      if (player)
        for (std::int32_t k = 0; k < player->GetTokenAmount(); ++k) GivePieceRandomStickerPox(*player);
  // The first piece is the current player and has no card, so card i belongs to piece i + 1: with
  // three pieces, cards 0 and 1 take pieces 1 and 2.
  for (std::size_t i = 0; i < waitingPlayers.size() && i + 1 < pieces.size(); ++i)
    if (waitingPlayers[i].scoreIndicator && pieces[i + 1])
      waitingPlayers[i].scoreIndicator->DisplayStickersThatPlayerHas(*pieces[i + 1]);
  if (!pieces.empty() && pieces.front()) InitializePlayer(*pieces.front());
}

void StickerPoxUI::UpdateTurns(piece& newCurrentPiece, bool) {
  // The front card is the one the shared turn change refills with the outgoing player.
  if (!waitingPlayers.empty() && currentPiece) {
    const playerCard& front = waitingPlayers.front();
    // Read before the shared turn change below, while currentPiece is still the player whose turn
    // ends.
    const piece& outgoing = *currentPiece;
    const std::int32_t tokens = outgoing.GetTokenAmount();
    if (front.playerScore) front.playerScore->text = std::to_string(tokens);
    for (std::size_t k = 0; k < front.scoreIcons.size() && k < static_cast<std::size_t>(kSlots); ++k) {
      const pb::Ref<pb::GameObject>& icon = front.scoreIcons[k];
      if (!icon) continue;
      // The token count decides what is shown, and the list length keeps the index in range for
      // the draw below.
      const bool shown = static_cast<std::int32_t>(k) < tokens && k < outgoing.stickers.size();
      if (shown)
        if (auto* image = icon->GetComponent<pb::Image>()) ShowInSlot(*image, outgoing.stickers[k], 1.0f);
      icon->SetActive(shown);
    }
  }
  GameplayUI::UpdateTurns(newCurrentPiece, false);
  InitializePlayer(newCurrentPiece);
}

// Draws the slots for the player whose turn begins. With two stickers, slots 0 and 1 are drawn in
// full and slot 2 gets a random picture at alpha 0.25.
void StickerPoxUI::InitializePlayer(piece& currentPlayerPiece) {
  ++slotsTurn;
  std::vector<pb::Sequence> running;
  running.swap(removals);
  // Has to come before the slots are redrawn: a landing sets its slot to the placeholder's alpha,
  // which would dim a sticker drawn earlier.
  for (pb::Sequence& removal : running)
    if (removal.IsActive()) removal.Complete();
  for (std::size_t i = 0; i < StickerPoxes.size() && i < static_cast<std::size_t>(kSlots); ++i) {
    if (!StickerPoxes[i]) continue;
    if (i < currentPlayerPiece.stickers.size())
      ShowInSlot(*StickerPoxes[i], currentPlayerPiece.stickers[i], 1.0f);
    else
      ShowInSlot(*StickerPoxes[i], PickRandomStickerPox(), kPlaceholderAlpha);
  }
  previousCoinCount = currentPlayerPiece.GetTokenAmount();
}

void StickerPoxUI::UpdateProgress(piece& changedPiece) {
  // Every step changes the list by one at once, so this ends after as many steps as the
  // difference; a slot that is missing still takes its step.
  while (changedPiece.stickers.size() != static_cast<std::size_t>(changedPiece.GetTokenAmount())) {
    const std::size_t length = changedPiece.stickers.size();
    if (static_cast<std::int32_t>(length) > changedPiece.GetTokenAmount()) {
      // The last picture sits in the slot at length - 1, so three pictures against two tokens
      // empty the slot at index 2.
      pb::Image* slot = length - 1 < StickerPoxes.size() ? StickerPoxes[length - 1].get() : nullptr;
      if (slot)
        RemoveSticker(changedPiece, *slot);
      else
        changedPiece.stickers.pop_back();
    } else {
      AddSticker(changedPiece);
    }
  }
}

// One pick serves the flying image, the piece's list and, on arrival, the slot, so the sticker
// keeps its picture when it lands.
void StickerPoxUI::AddSticker(piece& changedPiece) {
  std::shared_ptr<pb::Sprite> sticker = PickRandomStickerPox();
  if (newStickerImage) ShowInSlot(*newStickerImage, sticker, 1.0f);
  changedPiece.stickers.push_back(sticker);
  StartRoutine(BringStickerIntoSlot(std::move(sticker), slotsTurn));
}

pb::Routine StickerPoxUI::BringStickerIntoSlot(std::shared_ptr<pb::Sprite> sticker, std::uint32_t forTurn) {
  // The triggers count slots from 1, the vector from 0: with one slot filled the trigger is
  // StickerSlot2 and the picture lands at index 1.
  if (newStickerAnimator) newStickerAnimator->SetTrigger("StickerSlot" + std::to_string(previousCoinCount + 1));
  co_await pb::Seconds{kStickerArrivalSeconds};
  if (forTurn != slotsTurn) co_return;  // the slots show another player by now
  if (previousCoinCount >= 0 && static_cast<std::size_t>(previousCoinCount) < StickerPoxes.size() &&
      previousCoinCount < kSlots && StickerPoxes[static_cast<std::size_t>(previousCoinCount)])
    ShowInSlot(*StickerPoxes[static_cast<std::size_t>(previousCoinCount)], std::move(sticker), 1.0f);
  // Counted on arrival, even when there was no slot to draw in.
  ++previousCoinCount;
}

pb::GameObject& StickerPoxUI::MakeStandIn(const pb::Image& slot) {
  pb::RectTransform& copy =
      pb::RectTransform::Create(runtime(), slot.gameObject().name + " Stand-in", slot.transform().parent());
  if (const pb::RectTransform* original = slot.rectTransform()) {
    // Size and anchored position are measured against the anchors and pivot, so all of them are
    // copied for the copy to cover the same area.
    copy.SetAnchors(original->anchorMin(), original->anchorMax());
    copy.SetPivot(original->pivot());
    copy.SetSizeDelta(original->sizeDelta());
    copy.SetAnchoredPosition(original->anchoredPosition());
  }
  copy.transform().SetLocalScale(slot.transform().localScale());
  copy.transform().SetLocalRotation(slot.transform().localRotation());
  copy.transform().SetSiblingIndex(slot.transform().GetSiblingIndex());
  auto& image = copy.gameObject().AddComponent<pb::Image>();
  image.sprite = slot.sprite;
  image.preserveAspect = slot.preserveAspect;
  image.raycastTarget = false;
  image.color = {1.0f, 1.0f, 1.0f, kPlaceholderAlpha};
  return copy.gameObject();
}

void StickerPoxUI::RemoveSticker(piece& changedPiece, pb::Image& sticker) {
  pb::RectTransform* slotRect = sticker.rectTransform();
  // Taken before the shake and jump move the slot, so that the landing can put it back.
  const pb::Vector2 restPosition = slotRect ? slotRect->anchoredPosition() : pb::Vector2{};
  if (!changedPiece.stickers.empty()) changedPiece.stickers.pop_back();
  isTweening = true;

  // A faded copy stands in the slot while the slot's own picture flies; it sits just under
  // the flying one.
  pb::GameObject& standIn = MakeStandIn(sticker);

  pb::Ref<StickerPoxUI> self(this);
  pb::Ref<pb::Image> slot(sticker);
  pb::Ref<pb::GameObject> copy(standIn);
  auto land = [self, slot, copy, restPosition] {
    if (slot) {
      slot->color = {1.0f, 1.0f, 1.0f, kPlaceholderAlpha};
      if (pb::RectTransform* rect = slot->rectTransform()) rect->SetAnchoredPosition(restPosition);
    }
    if (self) self->isTweening = false;
    if (copy && self) self->runtime().Destroy(*copy);
  };

  // With D = 1.6 each half is 0.8 s: after the 1 s lead the shake runs from 1.0 to 1.8 s and the
  // jump from 1.8 to 2.6 s.
  const float half = coinAnimationDuration / 2.0f;
  pb::Sequence removal = pb::Tweens::Sequence(runtime());
  removal.AppendInterval(kRemovalLeadSeconds);
  if (slotRect) {
    removal.Append(pb::DOShakeAnchorPos(*slotRect, half, 1.0f, 10, 90.0f, false, true));
    removal.Append(pb::DOJumpAnchorPos(*slotRect, coinJumpTarget, coinJumpForce, 1, half).SetEase(pb::Ease::Linear));
  } else {
    // With no rectangle to move, the same wait keeps isTweening up for the usual time.
    removal.AppendInterval(coinAnimationDuration);
  }
  removal.AppendCallback(land);
  removals.push_back(removal);

  // Lowered at once, unlike a gain, which counts only when the sticker arrives.
  --previousCoinCount;
  if (coinSource) coinSource->PlayDelayed(kRemovalLeadSeconds);
}

void StickerPoxUI::TriggerRemoveTurn(bool b) {
  if (b) return;
  // With no notice to show, the turn still has to be finished here, or the board manager would
  // wait for a pulse that does not come.
  if (!SkippedTurnText) {
    FinishIntroAnimation();
    return;
  }
  pb::Transform& notice = SkippedTurnText->transform();
  pb::Sequence pulse = pb::Tweens::Sequence(runtime());
  pulse.Append(pb::DOScale(notice, 1.0f, kSkippedTurnStepSeconds));
  pulse.AppendInterval(kSkippedTurnStepSeconds);
  pulse.Append(pb::DOScale(notice, 0.0f, kSkippedTurnStepSeconds));
  pb::Ref<StickerPoxUI> self(this);
  pulse.OnComplete([self] {
    if (self) self->FinishIntroAnimation();
  });
}
