#pragma once
#include <cstdint>

// The Zaru Rivoviz sides. A player starts on none and, once on a side, only ever switches
// between mermaid and human.
enum class Team : std::int32_t { none = 0, mermaid = 1, human = 2 };

// "none", "mermaid" or "human" (any other value prints as its number).
const char* TeamName(Team team);
