#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PseudoTurnManager;

// How a tile-effect animation reports that its landing is over: its clip's event calls one of
// these (at once, or after a delay of game time owned by this component).
class TileExecutionAnimations : public pb::Behaviour {
 public:
  // Scene-supplied.
  pb::Ref<PseudoTurnManager> pseudoTurnManager;

  void TileLogicComplete();
  void DelayTileLogicComplete(float time);
};
