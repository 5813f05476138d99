#pragma once
#include "engine/core/Behaviour.h"

// Entry points for a board's controls: back to the menu, or the same board again from its
// beginning with the same players and characters.
class ChangeScenes : public pb::Behaviour {
 public:
  void GoHome();
  void Restart();
};
