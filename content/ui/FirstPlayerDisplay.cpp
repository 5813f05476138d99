/*
 * Waits, frame after frame, until the board lists its players, then paints the first one's port
 * and colour and disables itself; without an interface or a board it disables itself at once.
 */
#include "content/ui/FirstPlayerDisplay.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/GameplayUI.h"

void FirstPlayerDisplay::LateUpdate() {
  if (!gameplayUI || !gameplayUI->gameManager) {
    SetEnabled(false);
    return;
  }
  const auto& players = gameplayUI->gameManager->players;
  if (players.empty()) return;  // the board has not been set up yet
  // An empty first entry paints nothing, yet the component still switches off below.
  if (const pb::Ref<piece>& first = players.front())
    GameplayUI::ShowPort(gameplayUI->currentPlayerPort.get(), gameplayUI->currentPlayerColor.get(), *first);
  SetEnabled(false);
}
