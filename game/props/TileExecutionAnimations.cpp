#include "game/props/TileExecutionAnimations.h"

#include "game/board/PseudoTurnManager.h"

void TileExecutionAnimations::TileLogicComplete() {
  if (pseudoTurnManager) pseudoTurnManager->TileLogicHasBeenExecuted();
}

void TileExecutionAnimations::DelayTileLogicComplete(float time) {
  if (pseudoTurnManager) StartRoutine(pseudoTurnManager->DelayForTileLogicToBeExecuted(time));
}
