#include "game/board/PseudoTurnManager.h"

#include "engine/core/Runtime.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/die/DieManager.h"
#include "game/services/GameEventLog.h"

pb::Routine PseudoTurnManager::PlayTurn(pb::Ref<piece> currentPiece, std::int32_t rolledNumber) {
  pb::Ref<PseudoTurnManager> self(this);
  pb::Ref<movementManager> board = gameManager;
  if (!currentPiece || !board) {
    runtime().log().Warning("A turn needs a piece and a board manager");
    co_return;
  }
  auto& log = runtime().log();

  // Moving.
  turnIsRunning = true;
  pieceIsMoving = true;
  board->MovePiece(rolledNumber, *currentPiece);
  co_await pb::NextFrame{};
  while (self && pieceIsMoving) co_await pb::NextFrame{};
  if (!self || !board || !currentPiece) co_return;

  // Landing: each flag goes up just before its call, so a phase that ends at once lowers it
  // inside the call.
  tileLogicIsBeingExecuted = true;
  board->ExecuteTileLogicForPiece(*currentPiece);
  tileAnimationIsPlaying = true;
  board->ExecuteTileAnimationForPiece(*currentPiece);
  tileTweenIsPlaying = true;
  board->ExecuteTileTweenForPiece(*currentPiece);
  co_await pb::NextFrame{};
  while (self && (tileLogicIsBeingExecuted || tileAnimationIsPlaying || tileTweenIsPlaying))
    co_await pb::NextFrame{};
  if (!self || !board) co_return;
  board->LandingHasEnded();

  // Win check: a win ends the routine with the turn still marked running and the die unarmed.
  board->playerIsMoving = false;
  if (board->CheckForWin()) co_return;

  // Hand-over, repeated while the new player may not play.
  while (true) {
    log.Info(std::string("Running new Turn animations") + (board->IsCurrentPlayerAvailable() ? "False" : "True"));
    board->ChangePlayerTurn();
    const bool unavailable = !board->IsCurrentPlayerAvailable();
    co_await board->RunStartOfTurnAnimations();
    if (!self || !board) co_return;
    co_await board->RunSkippedTurnLogicAndAnimations();
    if (!self || !board) co_return;
    if (!unavailable) break;
    // Everyone out: no one is left to hand the turn to (and no win to report).
    if (!board->AnyPlayerAlive()) {
      log.Warning("No player is left in the game");
      co_return;
    }
  }

  turnIsRunning = false;
  if (piece* next = board->GetCurrentPiece()) GameEventLog::Of(runtime()).Turn(next->PlayerPort);
  ArmDie();
}

pb::Routine PseudoTurnManager::DelayForTileLogicToBeExecuted(float time) {
  pb::Ref<PseudoTurnManager> self(this);
  co_await pb::Seconds{time};
  if (self) TileLogicHasBeenExecuted();
}

pb::Routine PseudoTurnManager::DelayForTileAnimationToBeExecuted(float time) {
  pb::Ref<PseudoTurnManager> self(this);
  co_await pb::Seconds{time};
  if (self) TileAnimationHasPlayed();
}

pb::Routine PseudoTurnManager::DelayForTileTweenToBeExecuted(float time) {
  pb::Ref<PseudoTurnManager> self(this);
  co_await pb::Seconds{time};
  if (self) TileTweenHasPlayed();
}

void PseudoTurnManager::PauseTurn() { runtime().log().Info("Paused"); }

void PseudoTurnManager::ArmDie() {
  if (dieManager) dieManager->SetWaitingForClick(true);
}
