/*
 * Presents a board's turn changes and its ending. Docking matches cards to waiting players and
 * fixes the player count. UpdateTurns then records the outgoing and incoming piece and plays three
 * parts side by side in one sequence: the pop-up with the left-bar switch, the front card's trip
 * to the back of the queue, and the round counter. When that sequence completes, the running flag
 * drops and the board manager is told to go on. Game over swaps input to the winner panel, slides
 * the in-game parts away and starts the fanfare routine.
 */
#include "game/ui/GameplayUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/image/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"
#include "game/services/AudioManager.h"
#include "game/ui/NextPlayerPopUp.h"

namespace {

std::string SpriteName(const std::shared_ptr<pb::Sprite>& sprite) { return sprite ? sprite->name : "None"; }

std::string PortLabel(std::int32_t port) { return "P" + std::to_string(port); }

// The music mixer of the scene's audio manager, else the runtime's (the same service).
pb::AudioMixer& MusicMixer(pb::Runtime& runtime) {
  // Either step can come up empty, with no audio manager or one without a music mixer; both cases
  // fall through to the runtime's service.
  if (AudioManager* audio = AudioManager::Instance(runtime))
    if (audio->musicMixer) return *audio->musicMixer;
  return runtime.GetService<pb::AudioMixer>();
}

}  // namespace

void GameplayUI::InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) {
  InitializeTurnOrderAndCurrentPlayerDisplay(pieces);
  currentPiece = pieces.empty() ? pb::Ref<piece>() : pieces.front();

  // Cards beyond the waiting players are hidden and leave the queue for good.
  std::size_t waiting = static_cast<std::size_t>(std::max(pieceCount, 0));
  // With 4 players and 5 cards, waiting is 3, so the cards at index 3 and 4 are hidden and then
  // cut. When nobody docks, pieceCount is -1 and the clamp above makes waiting 0, which hides
  // every card.
  for (std::size_t i = waiting; i < waitingPlayers.size(); ++i) ShowCard(waitingPlayers[i], false);
  if (waitingPlayers.size() > waiting) waitingPlayers.resize(waiting);
  if (waitingPlayers.size() < waiting)
    runtime().log().Warning("GameplayUI has " + std::to_string(waitingPlayers.size()) + " player cards for " +
                            std::to_string(waiting) + " waiting players");

  for (std::size_t i = 0; i < waitingPlayers.size(); ++i) {
    const playerCard& card = waitingPlayers[i];
    ShowCard(card, true);
    // Card i belongs to piece i + 1, since piece 0 is in the left bar. The index stays in range
    // because the queue now holds at most pieces.size() - 1 cards.
    const pb::Ref<piece>& player = pieces[i + 1];
    if (!player) continue;
    if (card.playerImage) card.playerImage->sprite = player->GetPlayerIcon();
    ShowPort(card.playerPort.get(), card.playerColor.get(), *player);
  }
}

// Label and swatch are handled independently, so either may be null.
void GameplayUI::ShowPort(pb::Text* label, pb::Image* swatch, const piece& player) {
  if (swatch) swatch->color = player.PlayerColor;
  if (label) {
    label->text = PortLabel(player.PlayerPort);
    label->color = GameSettingsData::LabelColorOn(player.PlayerColor);
    // Light letters get a dark rim; dark ones read cleaner without one.
    const bool light = label->color.r > 0.5f;
    label->outlineColor = light ? pb::Color{0.1f, 0.1f, 0.13f, 1.0f} : pb::Color::clear();
  }
}

void GameplayUI::InitializeTurnOrderAndCurrentPlayerDisplay(const std::vector<pb::Ref<piece>>& pieces) {
  turnOrder = pieces;
  if (!pieces.empty() && pieces.front()) {
    if (currentPlayer) currentPlayer->sprite = pieces.front()->GetPlayerIcon();
    if (currentPlayerName) currentPlayerName->text = pieces.front()->PlayerName;
  }
  // The cast comes before the subtraction so that an empty list gives -1 instead of wrapping round
  // as an unsigned size.
  pieceCount = static_cast<std::int32_t>(pieces.size()) - 1;
}

bool GameplayUI::PieceTeamHasChanged(std::int32_t, Team) {
  runtime().log().Info("PieceTeamHasChanged() has not been implemented");
  return false;
}

void GameplayUI::UpdateTurns(piece& newCurrentPiece, bool) {
  // The old piece must be saved before it is overwritten: OnCardDropped reads outgoingPiece later,
  // while NewPlayerIntro below already needs the new currentPiece.
  outgoingPiece = currentPiece;
  currentPiece = &newCurrentPiece;
  uiUpdateTurnAnimationsAreRunning = true;
  // The outgoing player's icon, still shown by the left bar: the front card takes it.
  std::shared_ptr<pb::Sprite> outgoing = currentPlayer ? currentPlayer->sprite : nullptr;

  pb::Sequence turnChange = pb::Tweens::Sequence(runtime());
  turnChange.Insert(0.0f, NewPlayerIntro());
  if (!waitingPlayers.empty()) turnChange.Insert(0.0f, PopPlayer(waitingPlayers.front(), outgoing));
  turnChange.Insert(0.0f, updateUITurnAndRoundCounters());
  pb::Ref<GameplayUI> self(this);
  turnChange.SetTarget(this).OnComplete([self] {
    if (!self) return;
    // The flag drops before the manager is called, so whatever the manager starts from there
    // already finds the turn-change animation over.
    self->uiUpdateTurnAnimationsAreRunning = false;
    self->FinishIntroAnimation();
  });

  if (AudioManager* audio = AudioManager::Instance(runtime()); audio && nextTurn_Clip)
    audio->PlaySFXClip(nextTurn_Clip);
}

pb::Sequence GameplayUI::NewPlayerIntro(bool) {
  if (!currentPlayerRect && currentPlayer) currentPlayerRect = currentPlayer->rectTransform();
  const float enter = playerEnterDuration;
  pb::Sequence intro = pb::Tweens::Sequence(runtime());
  if (nextPlayerPopUp && currentPiece)
    intro.Insert(0.0f, nextPlayerPopUp->getAssociatedTweenSequence(*currentPiece, enter));

  // The left bar changes player in one step, while its portrait is out of sight inside the
  // round frame: portrait, name, port label and swatch together, so no frame shows parts of
  // two players. Until then it shows the outgoing player whole.
  const float slideOut = 2.0f * enter + kPortraitSwapLeadSeconds;
  // With the default enter duration of 1 second the portrait slides out from 2.5 to 3.0, the
  // player switches at 3.0 and the portrait is back at 3.5.
  const float swap = slideOut + enter / 2.0f;
  if (currentPlayerRect) {
    pb::RectTransform& portraitRect = *currentPlayerRect;
    intro.Insert(slideOut, pb::DOAnchorPosX(portraitRect, -portraitRect.rect().width, enter / 2.0f)
                               .SetEase(pb::Ease::Linear));
    intro.Insert(swap, pb::DOAnchorPosX(portraitRect, 0.0f, enter / 2.0f));
  }
  pb::Ref<GameplayUI> self(this);
  pb::Ref<piece> incoming = currentPiece;
  // The piece is captured now instead of being read from currentPiece at the swap, so the bar
  // switches to the player this intro was built for.
  intro.InsertCallback(swap, [self, incoming] {
    if (self && incoming) self->ShowCurrentPlayer(*incoming);
  });
  return intro;
}

void GameplayUI::ShowCurrentPlayer(piece& player) {
  if (currentPlayer) currentPlayer->sprite = player.GetPlayerIcon();
  // Zaru Rivoviz shows the name as part of its own presentation.
  if (!IsLostMermaidBoard() && currentPlayerName) currentPlayerName->text = player.PlayerName;
  ShowPort(currentPlayerPort.get(), currentPlayerColor.get(), player);
  OnCurrentPlayerShown(player);
}

// The card is taken by value because the queue is edited below; a reference to
// waitingPlayers.front() would name a different card after the erase.
pb::Sequence GameplayUI::PopPlayer(playerCard playerToPop, std::shared_ptr<pb::Sprite> playerToPush) {
  const float enter = playerEnterDuration;
  pb::Sequence pop = pb::Tweens::Sequence(runtime());
  if (playerToPop.playerImage) {
    if (pb::RectTransform* imageRect = playerToPop.playerImage->rectTransform()) {
      // The resting height is read while the sequence is built, before the drop moves the
      // portrait, so the rise knows where to return.
      float restY = imageRect->anchoredPosition().y;
      // At the default duration the portrait drops from 0 to 1.0, the card is refilled at 1.0, and
      // the portrait rises from 1.5 to about 1.83.
      pop.Insert(0.0f, pb::DOAnchorPosY(*imageRect, kCardDropY, enter));
      pop.Insert(enter + kCardRiseLeadSeconds,
                 pb::DOAnchorPosY(*imageRect, restY, enter / 3.0f).SetEase(pb::Ease::OutBack));
    }
  }
  pb::Ref<GameplayUI> self(this);
  pop.InsertCallback(enter, [self, playerToPop, playerToPush] {
    if (self) self->OnCardDropped(playerToPop, playerToPush);
  });

  // The queue turns now; only the removal of an eliminated player's card waits for the drop.
  auto front = std::find(waitingPlayers.begin(), waitingPlayers.end(), playerToPop);
  // Erase and push_back together rotate the queue, so [A, B, C] becomes [B, C, A]. A card that is
  // not in the queue is simply added at the back.
  if (front != waitingPlayers.end()) waitingPlayers.erase(front);
  waitingPlayers.push_back(playerToPop);
  return pop;
}

void GameplayUI::OnCardDropped(const playerCard& card, const std::shared_ptr<pb::Sprite>& playerToPush) {
  runtime().log().Info("Popped Player " + SpriteName(card.playerImage ? card.playerImage->sprite : nullptr) +
                       " is now " + SpriteName(playerToPush));
  // Out of sight below the card's edge, the card becomes the outgoing player's whole: portrait,
  // port label and swatch now, the board's count in OnCardRefilled. The left bar shows the
  // incoming player's port and colour from its own switch on.
  if (card.playerImage) card.playerImage->sprite = playerToPush;
  if (outgoingPiece) {
    ShowPort(card.playerPort.get(), card.playerColor.get(), *outgoingPiece);
  } else {
    // Without an outgoing piece the left bar can serve as the source, because it still shows the
    // old player: it switches at 3.0 seconds by default, the card refills at 1.0.
    if (card.playerPort && currentPlayerPort) card.playerPort->text = currentPlayerPort->text;
    if (card.playerColor && currentPlayerColor) card.playerColor->color = currentPlayerColor->color;
  }
  OnCardRefilled(card);

  if (IsPirateIslandBoard() && !waitingPlayers.empty() && gameManager) {
    // PopPlayer has already moved the refilled card to the back, so the skip icon set here
    // describes the player who has just finished.
    const playerCard& last = waitingPlayers.back();
    piece* outgoing = gameManager->GetPreviousPlayer();
    if (last.RemoveTurnIcon) last.RemoveTurnIcon->gameObject().SetActive(outgoing && outgoing->skipNextTurn);
  }

  if (!removeNextPlayer) {
    // Moving the card's object last among its siblings keeps the hierarchy in the same order as
    // the queue.
    if (card.parent) card.parent->transform().SetAsLastSibling();
    return;
  }
  // Clearing the flag first makes one RemovePlayer call cost one card. The popped card already
  // sits at the back, so the last entry is the one hidden and removed.
  removeNextPlayer = false;
  if (waitingPlayers.empty()) return;
  ShowCard(waitingPlayers.back(), false);
  waitingPlayers.pop_back();
}

pb::Sequence GameplayUI::updateUITurnAndRoundCounters() {
  pb::Sequence counters = pb::Tweens::Sequence(runtime());
  // The divisor is the starting number of players, also after an elimination.
  const std::int32_t players = std::max(pieceCount + 1, 1);
  // With 4 players the counter goes 1, 2, 3, 0; the fourth change raises roundCount to 1 and the
  // banner reads "Round 2". The lower bound of 1 on the divisor keeps the remainder defined when
  // nobody docked.
  turnCount = (turnCount + 1) % players;
  if (turnCount != 0) return counters;
  ++roundCount;
  if (roundText) roundText->text = "Round " + std::to_string(roundCount + 1);
  if (RoundCounter) {
    // The two appended moves run one after the other: in to x 0, then back out to the resting
    // place.
    counters.Append(pb::DOAnchorPosX(*RoundCounter, 0.0f, enterDuration).SetEase(pb::Ease::OutExpo));
    counters.Append(
        pb::DOAnchorPosX(*RoundCounter, kRoundBannerRestX, enterDuration).SetEase(pb::Ease::InExpo));
  }
  return counters;
}

void GameplayUI::UpdateProgress(piece&) {}

void GameplayUI::TriggerRemoveTurn(bool) { FinishIntroAnimation(); }

void GameplayUI::TriggerGameover(piece& winner) {
  if (Winner) Winner->sprite = winner.GetPlayerIcon();
  if (WinnerName) WinnerName->text = winner.PlayerName + " (P" + std::to_string(winner.PlayerPort) + ") wins!";

  // The panel takes the pointer from now on; the in-game screen no longer does.
  if (gameoverCanvas) {
    gameoverCanvas->interactable = true;
    gameoverCanvas->blocksRaycasts = true;
  }
  if (gameplayCanvasGroup) {
    gameplayCanvasGroup->interactable = false;
    gameplayCanvasGroup->blocksRaycasts = false;
  }
  pb::Sequence gameOver = pb::Tweens::Sequence(runtime());
  if (gameoverCanvas) gameOver.Insert(0.0f, pb::DOFade(*gameoverCanvas, 1.0f, enterDuration));
  const float offScreen = -static_cast<float>(runtime().screen().width);
  if (gameplayWindow)
    gameOver.Insert(0.0f, pb::DOAnchorPosY(*gameplayWindow, offScreen, 2.0f * enterDuration));
  if (leftBarFallback)
    gameOver.Insert(0.0f, pb::DOAnchorPosY(*leftBarFallback, offScreen, 2.0f * enterDuration));
  // At the default second the panel fades in from 0 to 1.0, its window slides from 0.5 to 1.5, and
  // the in-game parts take 2 seconds to leave.
  if (gameoverWindow)
    gameOver.Insert(enterDuration / 2.0f, pb::DOAnchorPosY(*gameoverWindow, 0.0f, enterDuration));

  MusicMixer(runtime()).SetFloat("MusicVolume", AudioManager::kMutedDecibels);
  // The fanfare has to wait for its opening clip over many frames, so it runs as a routine beside
  // the panel's sequence.
  StartRoutine(PlayFanfare());
  if (GameOverParticles) GameOverParticles->SetActive(true);
}

void GameplayUI::TriggerGameover() {
  // Without a current piece there is no winner to show, so the call does nothing.
  if (currentPiece) TriggerGameover(*currentPiece);
}

pb::Routine GameplayUI::PlayFanfare() {
  // The mixer's answer is only logged; the fanfare plays whether or not the volume was accepted.
  bool accepted = MusicMixer(runtime()).SetFloat("MusicVolume", AudioManager::kMutedDecibels);
  runtime().log().Info(accepted ? "True" : "False");
  if (fanfairIntro) fanfairIntro->Play();
  // Checked at once, then once a frame: the loop starts in the frame the opening stops.
  while (fanfairIntro && fanfairIntro->isPlaying()) co_await pb::NextFrame{};
  // With no opening set, the wait above ends at once and the loop starts immediately.
  if (fanfairLoop) fanfairLoop->Play();
}

void GameplayUI::Test() {
  if (!runtime().input().GetKeyDown(pb::KeyCode::U)) return;
  // The returned sequence is joined to nothing here, so this method neither turns the queue nor
  // reports to the board manager.
  if (nextPlayerPopUp && currentPiece) nextPlayerPopUp->getAssociatedTweenSequence(*currentPiece, playerEnterDuration);
}

pb::Routine GameplayUI::WaitForUIAndSkippedTurnAnimations() {
  // This first frame is waited for unconditionally, so an animation flag raised later in the
  // calling frame is still caught by the loop.
  co_await pb::NextFrame{};
  while (uiUpdateTurnAnimationsAreRunning || skippedTurnAnimationsAreRunning) co_await pb::NextFrame{};
}

void GameplayUI::FinishIntroAnimation() {
  if (gameManager) gameManager->IntroAnimationHasFinished();
}

void GameplayUI::ShowCard(const playerCard& card, bool shown) {
  if (card.parent) card.parent->SetActive(shown);
}

bool GameplayUI::IsLostMermaidBoard() const {
  // Without a board manager both ruleset checks answer false, which leaves the plain presentation.
  return gameManager && gameManager->ruleset == movementManager::Ruleset::lostmermaid;
}

bool GameplayUI::IsPirateIslandBoard() const {
  return gameManager && gameManager->ruleset == movementManager::Ruleset::pirateisland;
}
