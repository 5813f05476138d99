#pragma once
#include <string>

#include "content/scenes/BoardRecipe.h"
#include "content/scenes/BoardTheme.h"

namespace pb {
class Runtime;
}

// Zaru Rivoviz: a sandbar in a turquoise lagoon, coral in the shallows, a sunken ship at its
// far side and a steaming hot tub on the spit in front of the start tile. Every player starts
// on no side; mermaid and human tiles, and the pirate dad's seaweed or chocolate coin, switch
// them between the mermaids and the humans, and the side that wins everyone over wins
// together. The hot tub costs a turn. The in-game screen shows the player dock, the team bar
// and the team result.
struct LostMermaidScene {
  static constexpr const char* kName = "LostMermaid";
  static BoardTheme Theme();
  static const BoardDescription& Description();
  static void Build(pb::Runtime& runtime, const std::string& layoutDirectory = {});
};
