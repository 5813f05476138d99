#pragma once
#include <memory>
#include <string>

namespace pb {
struct Sprite;
}
class BoardSceneBuilder;

// What the backyard adds to the shared pieces and board: the pox stickers each figure wears
// (as many as the player still has), the turkey feet a player grows in the hot tub, and the
// START sign by the first tile.
struct StickerPoxFigures {
  // Needs the builder's shared parts (BuildShared has run).
  static void DressPieces(BoardSceneBuilder& builder, std::shared_ptr<pb::Sprite> turkeyFeet);
  static void StartSign(BoardSceneBuilder& builder);
};
