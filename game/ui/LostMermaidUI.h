#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/ui/GameplayUI.h"

class LM_PlayerDock;
class LMUIGameOver;
class LMUIPopUpMessage;
class LMUITeamTrackingBar;

// The Zaru Rivoviz interface, where every player joins the mermaids or the humans and a side
// wins together. In place of the card queue it shows the player dock (mermaids gathered at
// the front, humans at the back, the current player's token raised and outlined), the
// team-tracking bar, pop-up messages for side changes and skipped turns, and on the game-over
// panel the winning side's title over every player's portrait. The left bar names the
// current player by seat ("Player 3").
class LostMermaidUI : public GameplayUI {
 public:
  static constexpr const char* kBecameMermaid = "Changed to Mermaid!";
  static constexpr const char* kBecameHuman = "Changed to Human!";
  static constexpr const char* kSkipATurn = "Skip a turn!";
  static constexpr const char* kJailbreak = "Jailbreak!";
  // A released player's "Jailbreak!" waits this long before it pops.
  static constexpr float kJailbreakLeadSeconds = 1.0f;

  // Scene-supplied.
  pb::Ref<movementManager> moveManager;
  pb::Ref<LM_PlayerDock> playerDockUI;
  pb::Ref<LMUITeamTrackingBar> teamTrackingBar;
  pb::Ref<LMUIPopUpMessage> popUpMessage;
  // One of them, at random, when a player joins that side.
  std::vector<pb::AudioClipPtr> MermaidAudioClips;
  std::vector<pb::AudioClipPtr> HumanAudioClips;
  pb::Ref<LMUIGameOver> LostMermaidGameOver;

  void InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) override;
  // The next-player pop-up and the round banner; the left bar changes player half way
  // through, and the dock marks the new current token at once.
  void UpdateTurns(piece& newCurrentPiece, bool skipped = false) override;
  // Mermaids go to the dock's front, humans to its back, with a message and a sound; the bar
  // follows in every case.
  bool PieceTeamHasChanged(std::int32_t piecePort, Team newTeam) override;
  void UpdateProgress(piece& changedPiece) override;
  // true: "Skip a turn!", nobody waits for it. false: "Jailbreak!" after 1 s; the board goes
  // on once it has scaled out.
  void TriggerRemoveTurn(bool b) override;
  void TriggerGameover(piece& winner) override;

  void UpdateTeamTrackingBar();
  // The left bar names the player by seat ("Player 3").
  void OnCurrentPlayerShown(piece& player) override;
  // The token of the player whose turn it is (entry turnCount of the turn order) is current,
  // every other one not.
  bool UpdatePlayerTokenPortraitColors();

 private:
  void PlayOneOf(const std::vector<pb::AudioClipPtr>& clips);
};
