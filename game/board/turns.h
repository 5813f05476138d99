#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class movementManager;
class piece;

// An older, stand-alone turn counter. The turn routine does not use it.
class turns : public pb::Behaviour {
 public:
  std::vector<pb::Ref<piece>> players;
  std::int32_t turn = 0;
  pb::Ref<movementManager> MovementManager;

  // Advances the turn, wrapping to 0 after the last player.
  void startNextTurn();

 protected:
  void Start() override { turn = 0; }
};
