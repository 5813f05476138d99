#pragma once
#include <cstdint>

// The game's scenes. Each value's name is its scene's registered name (GameSettingsData::MapEnum).
// This order is neither the menu's order of the boards nor the order of the rule sets.
enum class Scenes : std::int32_t {
  PirateIsland = 0,
  HairSalon = 1,
  LostMermaid = 2,
  StickerPox = 3,
  FloorIsLava = 4,
  Menu = 5,
};
