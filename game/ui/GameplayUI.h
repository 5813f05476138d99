#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/board/Team.h"
#include "game/ui/playerCard.h"

namespace pb {
class AudioSource;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace pb
class NextPlayerPopUp;
class movementManager;
class piece;

// The in-game screen of a board: the base of the five board interfaces. It draws what the
// boards share: the left bar (current player's portrait, name, port label and swatch), the
// queue of waiting-player cards, the next-player pop-up, the round banner and the game-over
// panel with its fanfare.
//
// Its virtual operations are the contract with the board manager, which calls them (and skips
// every call when the board has no interface):
//   InitalizeDockedPlayers  once at board setup, with the players in seat order
//   UpdateTurns             at each hand-over to a player who is in the game; the manager
//                           waits until IntroAnimationHasFinished is called back, which the
//                           turn-change sequence does when it completes
//   UpdateProgress          after a landing changed the current player's counts
//   TriggerRemoveTurn       true on a lose-a-turn landing; false on release from jail, where
//                           the manager waits for IntroAnimationHasFinished again
//   PieceTeamHasChanged     after a tile moved a player to another side
//   TriggerGameover         once a winner is found
// plus RemovePlayer when a player is out, Test every frame, and the isTweening flag.
//
// Every reference below is set by the scene; a missing one is skipped, so a bare interface
// still ends every wait of the board manager.
class GameplayUI : public pb::Behaviour {
 public:
  // The drop of a card's portrait at a turn change, and where the round banner rests.
  static constexpr float kCardDropY = -406.0f;
  static constexpr float kRoundBannerRestX = -1165.0f;
  // The left-bar portrait slides out this long after twice the enter duration.
  static constexpr float kPortraitSwapLeadSeconds = 0.5f;
  // The card's portrait rises again this long after it has dropped.
  static constexpr float kCardRiseLeadSeconds = 0.5f;

  // Left bar. The port label and swatch first show the first player as the scene made them;
  // turn changes swap them with the front card's.
  pb::Ref<pb::Image> currentPlayer;
  // The rectangle of currentPlayer; looked up on first use when not set.
  pb::Ref<pb::RectTransform> currentPlayerRect;
  pb::Ref<pb::Text> currentPlayerName;
  pb::Ref<pb::Text> currentPlayerPort;
  pb::Ref<pb::Image> currentPlayerColor;
  // The pop-up badge, resting at scale 0.
  pb::Ref<NextPlayerPopUp> nextPlayerPopUp;
  // L: base duration of the turn-change presentation, seconds.
  float playerEnterDuration = 1.0f;
  // The queue; index 0 is the next player's card. The scene supplies at least as many cards
  // as there can be waiting players (five for six players); docking drops the surplus.
  std::vector<playerCard> waitingPlayers;
  // The in-game screen's group; it stops taking input at game over.
  pb::Ref<pb::CanvasGroup> gameplayCanvasGroup;
  // The left bar and the in-game window; they slide away at game over.
  pb::Ref<pb::RectTransform> leftBarFallback;
  pb::Ref<pb::RectTransform> gameplayWindow;
  // The skipped-turn notice, resting at scale 0.
  pb::Ref<pb::RectTransform> SkippedTurnText;
  // Game-over panel: its group fades in and its window slides to anchored y 0.
  pb::Ref<pb::CanvasGroup> gameoverCanvas;
  pb::Ref<pb::RectTransform> gameoverWindow;
  // Winner portrait on the game-over panel; optional.
  pb::Ref<pb::Image> Winner;
  // The winner's name and seat under the portrait ("Polly (P1) wins!"); optional.
  pb::Ref<pb::Text> WinnerName;
  // E: length of the round banner's moves and of the game-over moves, seconds.
  float enterDuration = 1.0f;
  // Shown at game over; optional.
  pb::Ref<pb::GameObject> GameOverParticles;
  // The round banner, resting off screen at anchored x kRoundBannerRestX, and its text (the
  // scene shows round 1 at start).
  pb::Ref<pb::RectTransform> RoundCounter;
  pb::Ref<pb::Text> roundText;
  // Completed rounds.
  std::int32_t roundCount = 0;
  // A player has been eliminated; the next card pop removes that card instead of queueing it.
  bool removeNextPlayer = false;
  // The fanfare's opening and its loop, which starts in the frame the opening stops.
  pb::Ref<pb::AudioSource> fanfairIntro;
  pb::Ref<pb::AudioSource> fanfairLoop;
  // Sound of a turn change.
  pb::AudioClipPtr nextTurn_Clip;
  // The board manager that waits on this interface.
  pb::Ref<movementManager> gameManager;
  // True while a removal animation of the board runs; the board manager reads it when a
  // landing's interface phase starts.
  bool isTweening = false;

  // Contract with the board manager (see the class comment).
  virtual void InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces);
  // Not supported by default: logs and returns false.
  virtual bool PieceTeamHasChanged(std::int32_t piecePort, Team newTeam);
  // `skipped` looks and sounds the same as a plain turn change on every board.
  virtual void UpdateTurns(piece& newCurrentPiece, bool skipped = false);
  virtual void UpdateProgress(piece& changedPiece);
  // Default: ends the board manager's wait at once, for either value.
  virtual void TriggerRemoveTurn(bool b);
  virtual void TriggerGameover(piece& winner);
  // Game over with the current piece as the winner; not called by the game.
  virtual void TriggerGameover();

  // Stores the turn order and shows the first player in the left bar; touches no card and
  // leaves currentPiece alone.
  void InitializeTurnOrderAndCurrentPlayerDisplay(const std::vector<pb::Ref<piece>>& pieces);
  // Advances the turn counter; at a round boundary the banner slides in and out with the
  // next round's number. Empty otherwise.
  pb::Sequence updateUITurnAndRoundCounters();
  // The next popped card is dropped for good.
  void RemovePlayer() { removeNextPlayer = true; }
  // Called every frame by the board manager: key U replays the pop-up (a debugging aid).
  void Test();
  void SkippedTurnAnimationsHaveFinished() { skippedTurnAnimationsAreRunning = false; }
  // Waits a frame, then until neither the turn-change nor the skipped-turn animations run.
  pb::Routine WaitForUIAndSkippedTurnAnimations();
  // A port label and its swatch showing `player`: "P<n>" in a colour that reads on theirs.
  static void ShowPort(pb::Text* label, pb::Image* swatch, const piece& player);

 protected:
  // The pop-up and left-bar part of a turn change.
  pb::Sequence NewPlayerIntro(bool playerSkipped = false);
  // Drops the card's portrait, refills the card with `playerToPush` (the outgoing player),
  // swaps port label and swatch with the left bar, and raises it again at the back of the
  // queue. The card moves to the back of waitingPlayers at once.
  pb::Sequence PopPlayer(playerCard playerToPop, std::shared_ptr<pb::Sprite> playerToPush);
  void FinishIntroAnimation();
  void ShowCard(const playerCard& card, bool shown);
  // The left bar's one-step switch to `player` during a turn change (portrait, name, port,
  // swatch), then OnCurrentPlayerShown for the board's own parts of the bar.
  void ShowCurrentPlayer(piece& player);
  // Board hooks of the turn change. OnCardRefilled: the front card has just become the
  // outgoing player's (out of sight); put the board's count on it. OnCurrentPlayerShown:
  // the left bar has just become the incoming player's.
  virtual void OnCardRefilled(const playerCard&) {}
  virtual void OnCurrentPlayerShown(piece&) {}

  // The piece whose turn the screen shows, and the one before it during a turn change.
  pb::Ref<piece> currentPiece;
  pb::Ref<piece> outgoingPiece;
  // Number of players minus one, fixed at docking.
  std::int32_t pieceCount = 0;
  // Turn changes since the last round boundary.
  std::int32_t turnCount = 0;
  // The players in turn order, from docking.
  std::vector<pb::Ref<piece>> turnOrder;
  // Raised by UpdateTurns, lowered when its sequence completes.
  bool uiUpdateTurnAnimationsAreRunning = false;
  bool skippedTurnAnimationsAreRunning = false;

 private:
  pb::Routine PlayFanfare();
  bool IsLostMermaidBoard() const;
  bool IsPirateIslandBoard() const;
  void OnCardDropped(const playerCard& card, const std::shared_ptr<pb::Sprite>& playerToPush);
};
