/*
 * Passes the end of the notice's animation on to the interface, if set.
 */
#include "game/ui/SkippedTurnAnimationTracker.h"

#include "game/ui/GameplayUI.h"

void SkippedTurnAnimationTracker::AnimationEnded() {
  if (gameplayUI) gameplayUI->SkippedTurnAnimationsHaveFinished();
}
