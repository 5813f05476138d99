#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace pb {
class Animator;
}
class movementManager;
class piece;

// One tile of the board's loop: a kind, the look built from that kind, and the pieces that
// stand on it, kept in a small formation. Tiles do not know the rules; the board manager reads
// the kind when a piece lands.
class tile : public pb::Behaviour {
 public:
  // The tile kinds; the values are stored in layouts and must not change.
  enum class Tiles : std::int32_t {
    normal = 0,
    lava = 1,
    token = 2,
    shuffle = 3,
    removetoken = 4,
    removeturn = 5,
    extralife = 6,
    lavabutton = 7,
    hairstyle = 8,
    haircolor = 9,
    accessory = 10,
    mermaid = 11,
    human = 12,
    piratedad = 13,
    whippedcream = 14,
  };
  static constexpr int kKindCount = 15;

  // Scene-supplied: gives the tile its board's skins and rule set.
  pb::Ref<movementManager> MovementManager;
  // World offset of a side skin from the tile centre; also where a reward coin flies from.
  pb::Vector3 sideSkinOffset;
  Tiles tileType = Tiles::normal;
  // The skin instance currently shown.
  pb::Ref<pb::GameObject> visuals;
  // Plays the landing pop-up. Replaced when a new skin brings its own controller; a tile
  // carries one only where its kind's landing waits for a tile animation.
  pb::Ref<pb::Animator> animator;
  // Child with a drawable mesh that shows the kind's sticker material; may be absent.
  pb::Ref<pb::GameObject> stickerPlane;
  // Pieces standing here, in arrival order.
  std::vector<pb::Ref<piece>> playersOnTile;
  // Entry k-1 arranges k pieces: the objects below it, depth-first, are its k slots.
  std::vector<pb::Ref<pb::GameObject>> gridFormations;

  // Seconds an animated arrangement takes.
  static constexpr float kArrangeSeconds = 0.5f;

 protected:
  void Start() override;

 public:
  Tiles GetTileType() const { return tileType; }
  void ChangeTileType(Tiles kind);
  // The kind becomes normal but the old look stays until the next rebuild.
  void RemoveToken() { tileType = Tiles::normal; }
  void ChangeVisuals();

  // Appends the pieces and places them at once (board setup).
  void InitialSub(const std::vector<pb::Ref<piece>>& pieces);
  void SubPlayers(const std::vector<pb::Ref<piece>>& pieces);
  void SubPlayer(piece& arriving);
  // Removes the piece's first occurrence and re-packs the rest.
  void UnsubPlayer(piece& leaving);
  // Sets "popup" on the tile's controller; false when it has none.
  bool StartAnimations();

 private:
  void ArrangePlayers(bool animated);
};

// The layout files' and log lines' name of a kind ("removeturn"); "?" outside the enumeration.
const char* TileKindName(tile::Tiles kind);
