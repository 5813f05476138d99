/*
 * Connects an animation clip's events to the turn sequencer. Awake adds two listeners to the
 * object's Animator, and these call TileLogicComplete or DelayTileLogicComplete, which pass the
 * end of the phase on to pseudoTurnManager.
 */
#include "game/props/TileExecutionAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "game/board/PseudoTurnManager.h"

void TileExecutionAnimations::Awake() {
  pb::Animator* animator = GetComponent<pb::Animator>();
  // Without an Animator no events are heard, but both report methods still work when called
  // directly.
  if (!animator) return;
  pb::Ref<TileExecutionAnimations> self(this);
  animator->AddEventListener(kReportEvent, [self](const pb::AnimationEvent&) {
    // The Ref is tested so that an event arriving after this component has gone does nothing.
    if (self) self->TileLogicComplete();
  });
  animator->AddEventListener(kDelayedReportEvent, [self](const pb::AnimationEvent& event) {
    if (self) self->DelayTileLogicComplete(event.floatParameter);
  });
}

void TileExecutionAnimations::TileLogicComplete() {
  if (!pseudoTurnManager) {
    runtime().log().Warning("A tile effect on " + name() + " reported its end, but no turn sequencer listens");
    return;
  }
  pseudoTurnManager->TileLogicHasBeenExecuted();
}

void TileExecutionAnimations::DelayTileLogicComplete(float time) {
  if (!pseudoTurnManager) {
    runtime().log().Warning("A tile effect on " + name() + " reported its end, but no turn sequencer listens");
    return;
  }
  StartRoutine(pseudoTurnManager->DelayForTileLogicToBeExecuted(time));
}
