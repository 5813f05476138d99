/*
 * Turns board events into the display of a two-sided game: a turn change, a side change, a removed
 * turn and the end of the game each update the widgets they concern. The dock, bar and pop-up are
 * tested before use, so a missing one drops only its own part. The turn change and the release
 * message both end in FinishIntroAnimation, once their sequences complete.
 */
#include "game/ui/LostMermaidUI.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/services/AudioManager.h"
#include "game/ui/LMUIGameOver.h"
#include "game/ui/LMUIPlayerToken.h"
#include "game/ui/LMUIPopUpMessage.h"
#include "game/ui/LMUITeamTrackingBar.h"
#include "game/ui/LM_PlayerDock.h"

void LostMermaidUI::InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) {
  InitializeTurnOrderAndCurrentPlayerDisplay(pieces);
  // Has to come before the portrait colours below, which walk the tokens made here.
  if (playerDockUI) playerDockUI->SetUpPlayerDock(pieces);
  UpdatePlayerTokenPortraitColors();
  if (teamTrackingBar) teamTrackingBar->SetupTeamTackingBar(static_cast<std::int32_t>(pieces.size()));
  if (currentPlayerName) currentPlayerName->text = "Player 1";
  if (!pieces.empty() && pieces.front()) ShowPort(currentPlayerPort.get(), currentPlayerColor.get(), *pieces.front());
}

void LostMermaidUI::UpdateTurns(piece& newCurrentPiece, bool) {
  outgoingPiece = currentPiece;
  currentPiece = &newCurrentPiece;
  // The left bar's swatch, port label and name change with its portrait, in one step while
  // the portrait is out of sight (OnCurrentPlayerShown), so no frame shows two players there.
  uiUpdateTurnAnimationsAreRunning = true;
  pb::Sequence turnChange = pb::Tweens::Sequence(runtime());
  // Both parts start at 0 and run side by side, so completion comes when the longer one ends.
  turnChange.Insert(0.0f, NewPlayerIntro());
  turnChange.Insert(0.0f, updateUITurnAndRoundCounters());
  pb::Ref<LostMermaidUI> self(this);
  turnChange.SetTarget(this).OnComplete([self] {
    if (!self) return;
    // Cleared before FinishIntroAnimation, so whatever that sets off sees the turn animations as
    // over.
    self->uiUpdateTurnAnimationsAreRunning = false;
    self->FinishIntroAnimation();
  });

  // Picks the token through turnCount and turnOrder, not through newCurrentPiece, so those two
  // must already name the incoming player when it runs.
  UpdatePlayerTokenPortraitColors();
  if (AudioManager* audio = AudioManager::Instance(runtime()); audio && nextTurn_Clip)
    audio->PlaySFXClip(nextTurn_Clip);
}

bool LostMermaidUI::PieceTeamHasChanged(std::int32_t piecePort, Team newTeam) {
  if (newTeam == Team::mermaid) {
    if (playerDockUI) playerDockUI->MovePlayerTokenToPos_Animated(piecePort, 0);
    if (popUpMessage) popUpMessage->ShowMessage(kBecameMermaid);
    PlayOneOf(MermaidAudioClips);
  } else if (newTeam == Team::human) {
    // The dock clamps the position to its last cell: with six tokens a count of 6 lands in cell 5.
    if (playerDockUI) playerDockUI->MovePlayerTokenToPos_Animated(piecePort, pieceCount);
    if (popUpMessage) popUpMessage->ShowMessage(kBecameHuman);
    PlayOneOf(HumanAudioClips);
  }
  // Recounts from each player's playerTeam and not from newTeam, so the piece must carry its new
  // side before this method is called.
  UpdateTeamTrackingBar();
  return true;
}

void LostMermaidUI::OnCurrentPlayerShown(piece& player) {
  if (currentPlayerName) currentPlayerName->text = "Player " + std::to_string(player.PlayerPort);
}

void LostMermaidUI::UpdateProgress(piece&) {}

void LostMermaidUI::TriggerRemoveTurn(bool b) {
  if (b) {
    if (popUpMessage) popUpMessage->ShowMessage(kSkipATurn);
    return;
  }
  pb::Sequence jailbreak = pb::Tweens::Sequence(runtime());
  jailbreak.AppendInterval(kJailbreakLeadSeconds);
  // The message's own sequence is chained in, so completion waits for it; without a pop-up,
  // completion follows the lead alone.
  if (popUpMessage) jailbreak.Append(popUpMessage->ShowMessage(kJailbreak));
  pb::Ref<LostMermaidUI> self(this);
  jailbreak.SetTarget(this).OnComplete([self] {
    if (self) self->FinishIntroAnimation();
  });
}

void LostMermaidUI::TriggerGameover(piece& winner) {
  if (LostMermaidGameOver) LostMermaidGameOver->TeamWon(winner.playerTeam);
  GameplayUI::TriggerGameover(winner);
}

void LostMermaidUI::UpdateTeamTrackingBar() {
  if (!teamTrackingBar || !moveManager) return;
  std::int32_t mermaids = 0;
  std::int32_t humans = 0;
  for (const auto& p : moveManager->players) {
    if (!p) continue;
    // A player on neither side is in neither count.
    if (p->playerTeam == Team::mermaid) ++mermaids;
    if (p->playerTeam == Team::human) ++humans;
  }
  teamTrackingBar->UpdateBar(mermaids, humans);
}

bool LostMermaidUI::UpdatePlayerTokenPortraitColors() {
  if (!playerDockUI) return true;
  // An index outside turnOrder gives null, and then every token is set as not current.
  const piece* current = turnCount >= 0 && static_cast<std::size_t>(turnCount) < turnOrder.size()
                             ? turnOrder[static_cast<std::size_t>(turnCount)].get()
                             : nullptr;
  for (auto& token : playerDockUI->playerTokens) {
    if (!token) continue;
    if (current && token->parentPlayer.get() == current)
      token->SetTokenAsCurrentPlayer();
    else
      token->SetTokenAsNonCurrentPlayer();
  }
  return true;
}

void LostMermaidUI::PlayOneOf(const std::vector<pb::AudioClipPtr>& clips) {
  if (clips.empty()) return;
  AudioManager* audio = AudioManager::Instance(runtime());
  // The draw comes before the audio check, so the random stream advances even when no sound can
  // play. Range leaves out its upper bound, which keeps the index inside the list.
  const auto& clip = clips[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(clips.size())))];
  if (audio && clip) audio->PlaySFXClip(clip);
}
