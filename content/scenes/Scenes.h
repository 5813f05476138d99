#pragma once

namespace pb {
class Runtime;
}

// Registers every scene of the game (the boards, and the menu once it exists) by name.
void RegisterGameScenes(pb::Runtime& runtime);
