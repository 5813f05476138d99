#include "game/ui/GameplayUI.h"

#include "engine/core/Runtime.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"

void GameplayUI::InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) {
  currentPiece = pieces.empty() ? pb::Ref<piece>() : pieces.front();
}

bool GameplayUI::PieceTeamHasChanged(std::int32_t, Team) {
  runtime().log().Info("PieceTeamHasChanged() has not been implemented");
  return false;
}

void GameplayUI::UpdateTurns(piece& newCurrentPiece, bool) {
  currentPiece = &newCurrentPiece;
  FinishIntroAnimation();
}

void GameplayUI::UpdateProgress(piece&) {}

void GameplayUI::TriggerRemoveTurn(bool) { FinishIntroAnimation(); }

void GameplayUI::TriggerGameover(piece&) {}

void GameplayUI::TriggerGameover() {
  if (currentPiece) TriggerGameover(*currentPiece);
}

void GameplayUI::Test() {}

void GameplayUI::FinishIntroAnimation() {
  if (gameManager) gameManager->IntroAnimationHasFinished();
}
