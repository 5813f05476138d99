#pragma once
#include <vector>

namespace pb {
class Runtime;
}
struct BoardDescription;

// Every board scene of the game, each described once.
const std::vector<const BoardDescription*>& BoardScenes();

// Registers every scene of the game (the boards, and the menu once it exists) by name.
void RegisterGameScenes(pb::Runtime& runtime);
