#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Image;
class Text;
}  // namespace pb
class piece;

// The sticker display on a waiting player's card (Dudadez Aze): the number of pox stickers
// the player still carries and up to three of their pictures.
class SPUIPlayerCardScoreIndicator : public pb::Behaviour {
 public:
  pb::Ref<pb::Text> scoreDisplay;
  pb::Ref<pb::Image> stickerPox1;
  pb::Ref<pb::Image> stickerPox2;
  pb::Ref<pb::Image> stickerPox3;

  // The count in decimal, and picture k shown with the player's k-th sticker while the player
  // has more than k stickers, hidden otherwise.
  void DisplayStickersThatPlayerHas(const piece& player);
};
