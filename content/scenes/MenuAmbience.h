#pragma once
#include <cstddef>

namespace pb {
class GameObject;
}

// The menu's decorations drift: each sways and breathes on a loop of its own length, so the
// six of a theme never move in step.
void MenuDecorationSway(pb::GameObject& decoration, std::size_t index);
