#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "game/ui/GameplayUI.h"

namespace pb {
class Animator;
class AudioSource;
class Image;
struct Sprite;
}  // namespace pb

// The Dudadez Aze interface, where a player's tokens are the pox stickers still stuck on them
// and the first to lose them all wins. This interface owns the stickers' pictures: every
// piece's `stickers` list gets a random picture for each sticker won and loses its last one
// for each sticker lost, so it always holds as many pictures as the piece has tokens.
//
// Besides the shared screen it shows the current player's three sticker slots beside the left
// bar (a faded placeholder in every empty slot), every waiting player's stickers on their
// card, a new sticker slapped into its slot, a lost sticker that shakes and jumps away with a
// peel, and the skipped-turn notice when a jailed player's turn is served.
class StickerPoxUI : public GameplayUI {
 public:
  static constexpr int kSlots = 3;
  // An empty slot's placeholder, and a filled slot.
  static constexpr float kPlaceholderAlpha = 0.25f;
  // A new sticker sits in its slot this long after its add animation starts.
  static constexpr float kStickerArrivalSeconds = 2.0f;
  // A lost sticker waits this long before it shakes; its sound is delayed as long.
  static constexpr float kRemovalLeadSeconds = 1.0f;
  // The skipped-turn notice grows in, stays and shrinks away, each this long.
  static constexpr float kSkippedTurnStepSeconds = 1.0f;

  // The pool of sticker pictures.
  std::vector<std::shared_ptr<pb::Sprite>> StickerPoxImages;
  // The current player's sticker slots; the first three are used.
  std::vector<pb::Ref<pb::Image>> StickerPoxes;
  // The incoming sticker of the add animation, and the controller that plays it (triggers
  // "StickerSlot1", "StickerSlot2", "StickerSlot3": the slot it goes to).
  pb::Ref<pb::Image> newStickerImage;
  pb::Ref<pb::Animator> newStickerAnimator;
  // D: the whole removal after its lead (a shake, then a jump, D/2 each). The board's
  // interface phase of a lost sticker lasts 3 s, so 1 + D must stay within it.
  float coinAnimationDuration = 1.6f;
  // Where a removed sticker jumps to (anchored position in the slots' parent) and how high.
  pb::Vector2 coinJumpTarget;
  float coinJumpForce = 150.0f;
  // The current player's filled slots, which is also the slot the next new sticker fills.
  // Set to the piece's tokens whenever a player becomes current.
  std::int32_t previousCoinCount = 1;
  // The peel of a lost sticker: the source on this object, looked up at the start step.
  pb::Ref<pb::AudioSource> coinSource;

 protected:
  void Start() override;

 public:
  // Gives every player one random picture per starting sticker, fills the cards and shows the
  // first player's slots.
  void InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) override;
  // Writes the outgoing player's count and stickers on the front card, then the shared turn
  // change, then the new player's slots. `silent` has no effect.
  void UpdateTurns(piece& newCurrentPiece, bool silent = false) override;
  // Adds or removes pictures, one at a time, until the list matches the tokens.
  void UpdateProgress(piece& changedPiece) override;
  // true: nothing. false: the skipped-turn notice grows, stays and shrinks (3 s), then the
  // board manager goes on.
  void TriggerRemoveTurn(bool b) override;
  // The lost sticker's shake and jump out of `sticker` (a slot); isTweening is up until the
  // jump lands, 1 + D seconds later.
  void RemoveSticker(piece& changedPiece, pb::Image& sticker);

 private:
  void GivePieceRandomStickerPox(piece& receiver, bool overrideStickerMax = false);
  std::shared_ptr<pb::Sprite> PickRandomStickerPox();
  void InitializePlayer(piece& currentPlayerPiece);
  void AddSticker(piece& changedPiece);
  pb::Routine BringStickerIntoSlot(std::shared_ptr<pb::Sprite> sticker, std::uint32_t forTurn);
  // A faded copy of `slot` just under it in the same parent.
  pb::GameObject& MakeStandIn(const pb::Image& slot);
  static void ShowInSlot(pb::Image& slot, std::shared_ptr<pb::Sprite> sprite, float alpha);

  // Removals still playing; a turn change finishes them first, so a late one cannot reach
  // into the next player's slots.
  std::vector<pb::Sequence> removals;
  // Raised at each turn change: an add animation of an earlier turn leaves the slots alone.
  std::uint32_t slotsTurn = 0;
};
