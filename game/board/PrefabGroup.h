#pragma once
#include "game/board/tile.h"
#include "game/board/tileSkin.h"

// One board's tile looks, one skin per kind. The `normal` entry is never used for a look.
struct PrefabGroup {
  tileSkin lava;
  tileSkin normal;
  tileSkin token;
  tileSkin shuffle;
  tileSkin removeToken;
  tileSkin removeTurn;
  tileSkin extralife;
  tileSkin lavabutton;
  tileSkin hairstyle;
  tileSkin haircolor;
  tileSkin accessory;
  tileSkin mermaid;
  tileSkin human;
  tileSkin piratedad;
  tileSkin whippedcream;

  // The skin of a kind; null for values outside the enumeration.
  const tileSkin* Get(tile::Tiles kind) const;
  tileSkin* Get(tile::Tiles kind);
};
