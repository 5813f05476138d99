#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class DieManager;
class movementManager;
class piece;

// The turn sequencer: one turn is one routine. Move the piece; let the landing's logic, tile
// animation and interface animation end; check for a win; hand the turn on (presenting each
// hand-over and serving lost turns on the way); re-arm the die. Every step that takes time
// ends by lowering one of the flags below, which the routine polls once per frame. No step
// has a time-out.
class PseudoTurnManager : public pb::Behaviour {
 public:
  // Scene-supplied.
  pb::Ref<DieManager> dieManager;
  pb::Ref<movementManager> gameManager;

  bool turnIsRunning = false;
  bool pieceIsMoving = false;
  bool tileLogicIsBeingExecuted = false;
  bool tileAnimationIsPlaying = false;
  bool tileTweenIsPlaying = false;

  // The turn routine. The die reader starts it, on itself, with the board manager's current
  // piece and the face value 1..6 once the die rests.
  pb::Routine PlayTurn(pb::Ref<piece> currentPiece, std::int32_t rolledNumber);
  bool IsTurnRunning() const { return turnIsRunning; }

  // Completion signals.
  void PieceHasFinishedMoving() { pieceIsMoving = false; }
  void TileLogicHasBeenExecuted() { tileLogicIsBeingExecuted = false; }
  void TileAnimationHasPlayed() { tileAnimationIsPlaying = false; }
  void TileTweenHasPlayed() { tileTweenIsPlaying = false; }
  // Wait `time` seconds of game time, then give the matching signal. Run them on the
  // caller's own behaviour; several may run at once and the first to end lowers the flag.
  pb::Routine DelayForTileLogicToBeExecuted(float time = 0.0f);
  pb::Routine DelayForTileAnimationToBeExecuted(float time = 0.0f);
  pb::Routine DelayForTileTweenToBeExecuted(float time = 0.0f);

 private:
  void PauseTurn();
  // The end of a turn: the die manager waits for the next throw.
  void ArmDie();
};
