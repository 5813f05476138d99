#pragma once
#include <memory>
#include <string>

namespace pb {
struct Sprite;
}
class BoardKit;

// What the backyard adds to the shared pieces and board: the pox stickers each figure wears
// (as many as the player still has), the turkey feet a player grows in the hot tub, and the
// START sign by the first tile.
struct StickerPoxFigures {
  static void DressPieces(BoardKit& kit, std::shared_ptr<pb::Sprite> turkeyFeet);
  static void StartSign(BoardKit& kit);
};
