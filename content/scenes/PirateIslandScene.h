#pragma once
#include <string>

#include "content/scenes/BoardRecipe.h"
#include "content/scenes/BoardTheme.h"

namespace pb {
class Runtime;
}

// Viduzi Zovizu: a sandy island in a turquoise sea. The loop of tiles runs round the island,
// the die's tray stands in its middle among palms, rocks and a treasure chest, and the wooden
// jail stands on stilts at the beach in front of the start tile. Coins are dug up and stolen,
// root beer washes the tiles into a new order, and the jail door swings for every prisoner.
struct PirateIslandScene {
  static constexpr const char* kName = "PirateIsland";
  static BoardTheme Theme();
  static const BoardDescription& Description();
  // Builds the scene into the scene being loaded. `layoutDirectory` (empty: the project's)
  // is where PirateIsland.txt is read from.
  static void Build(pb::Runtime& runtime, const std::string& layoutDirectory = {});
};
