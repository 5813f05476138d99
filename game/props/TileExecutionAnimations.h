#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PseudoTurnManager;

// Lets a tile effect's animation end the landing's logic phase. A board whose effect waits
// for its animation (the pirate dad's panel, a lava death, an extra life) puts this component
// on the object of the animation that reports, and the clip fires one of two events:
//   "TileLogicComplete"          the logic phase ends at once
//   "DelayTileLogicComplete"     it ends the event's float parameter seconds later
// Both are also plain calls for tweens and buttons that play an effect's end.
//
// The events are heard from the Animator on this component's own object, hooked up when the
// object wakes (the scene builds the animator with it). The delayed report runs as a routine
// of this component, so it ends quietly if the effect's object goes before it is due.
class TileExecutionAnimations : public pb::Behaviour {
 public:
  static constexpr const char* kReportEvent = "TileLogicComplete";
  static constexpr const char* kDelayedReportEvent = "DelayTileLogicComplete";

  // The turn sequencer whose logic phase the effect ends. Scene-supplied; without it a
  // report is logged and dropped.
  pb::Ref<PseudoTurnManager> pseudoTurnManager;

 protected:
  void Awake() override;

 public:
  void TileLogicComplete();
  void DelayTileLogicComplete(float time);
};
