#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/board/Team.h"

class movementManager;
class piece;

// The in-game screen of a board: the base of the five board interfaces. Its virtual
// operations are the contract with the board manager, which calls them (and skips every call
// when the board has no interface):
//   InitalizeDockedPlayers  once at board setup, with the players in seat order
//   UpdateTurns             at each hand-over to a player who is in the game; the manager
//                           waits until IntroAnimationHasFinished is called back
//   UpdateProgress          after a landing changed the current player's counts
//   TriggerRemoveTurn       true on a lose-a-turn landing; false on release from jail, where
//                           the manager waits for IntroAnimationHasFinished again
//   PieceTeamHasChanged     after a tile moved a player to another side
//   TriggerGameover         once a winner is found
// plus RemovePlayer when a player is out, Test every frame, and the isTweening flag.
// Every default below keeps the game going, so a plain subclass is a working interface.
class GameplayUI : public pb::Behaviour {
 public:
  // Scene-supplied: the board manager that waits on this interface.
  pb::Ref<movementManager> gameManager;
  // True while a removal animation runs; the landing's interface phase waits for it to end
  // only where the landing starts an interface delay.
  bool isTweening = false;
  // A player has been eliminated; the next card pop removes that card instead of queueing it.
  bool removeNextPlayer = false;

  virtual void InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces);
  // Default: not supported on this board (logs and returns false).
  virtual bool PieceTeamHasChanged(std::int32_t piecePort, Team newTeam);
  // Must end by calling gameManager's IntroAnimationHasFinished. Default: at once.
  virtual void UpdateTurns(piece& newCurrentPiece, bool skipped = false);
  virtual void UpdateProgress(piece& changedPiece);
  // With false it must end by calling IntroAnimationHasFinished. Default: at once, either value.
  virtual void TriggerRemoveTurn(bool b);
  virtual void TriggerGameover(piece& winner);
  // Game over with the current piece as the winner; not called by the game.
  virtual void TriggerGameover();

  void RemovePlayer() { removeNextPlayer = true; }
  // Called every frame by the board manager; a debugging aid.
  void Test();

 protected:
  // The piece whose turn the screen shows.
  pb::Ref<piece> currentPiece;
  void FinishIntroAnimation();
};
