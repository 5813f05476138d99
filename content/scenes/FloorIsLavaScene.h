#pragma once
#include <string>

#include "content/scenes/BoardRecipe.h"
#include "content/scenes/BoardTheme.h"

namespace pb {
class Runtime;
}

// Vudid Od Udid: the floor of a living room is lava. The tiles are cushions floating on it in
// a loop round the coffee table, which holds the die's tray (with its own little lava pool).
// Landing on lava costs a life egg and a fairy carries the player to a tile of their choice;
// with no egg left the player flies off to the sofa, out of the game. Lava-button tiles let the
// player choose a cushion, press the big red button, and the lava lamp spits lava onto it.
// The last player standing wins.
struct FloorIsLavaScene {
  static constexpr const char* kName = "FloorIsLava";
  static BoardTheme Theme();
  static const BoardDescription& Description();
  static void Build(pb::Runtime& runtime, const std::string& layoutDirectory = {});
};
