#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class SpriteRenderer;
}
class piece;

// The pox stickers stuck on a player's figure: display k shows the piece's k-th sticker
// picture while the piece has one, and is hidden otherwise, so the figure always wears what
// the interface says the player carries.
class PieceStickers : public pb::Behaviour {
 public:
  pb::Ref<piece> owner;
  std::vector<pb::Ref<pb::SpriteRenderer>> displays;

 protected:
  // After the frame's game logic, so a sticker won or lost this frame is worn when drawn.
  void LateUpdate() override;
};
