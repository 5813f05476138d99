/*
 * Maps a tile kind to the matching skin field of the group, giving null for a value that no case
 * names.
 */
#include "game/board/PrefabGroup.h"

tileSkin* PrefabGroup::Get(tile::Tiles kind) {
  switch (kind) {
    case tile::Tiles::normal: return &normal;
    case tile::Tiles::lava: return &lava;
    case tile::Tiles::token: return &token;
    case tile::Tiles::shuffle: return &shuffle;
    case tile::Tiles::removetoken: return &removeToken;
    case tile::Tiles::removeturn: return &removeTurn;
    case tile::Tiles::extralife: return &extralife;
    case tile::Tiles::lavabutton: return &lavabutton;
    case tile::Tiles::hairstyle: return &hairstyle;
    case tile::Tiles::haircolor: return &haircolor;
    case tile::Tiles::accessory: return &accessory;
    case tile::Tiles::mermaid: return &mermaid;
    case tile::Tiles::human: return &human;
    case tile::Tiles::piratedad: return &piratedad;
    case tile::Tiles::whippedcream: return &whippedcream;
  }
  return nullptr;
}

// Reuses the other overload so that the switch exists once. Casting const away is sound because
// that overload writes nothing, and the return type makes the skin const again.
const tileSkin* PrefabGroup::Get(tile::Tiles kind) const {
  return const_cast<PrefabGroup*>(this)->Get(kind);
}
