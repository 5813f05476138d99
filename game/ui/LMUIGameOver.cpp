/*
 * Matches seats by index: player i on the board fills entry i of the frame, portrait and colour
 * lists when the component starts. The title is independent of this and changes only through
 * TeamWon.
 */
#include "game/ui/LMUIGameOver.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/LM_PlayerDock.h"

void LMUIGameOver::Start() { ShowPlayers(); }

void LMUIGameOver::ShowPlayers() {
  if (!movementManager) return;
  const auto& players = movementManager->players;
  for (std::size_t i = 0; i < players.size(); ++i) {
    // An empty seat is skipped without moving later players up, so the player at index 2 keeps
    // slot 2.
    if (!players[i]) continue;
    const piece& player = *players[i];
    // Each list is checked on its own, so a short list or an unset entry loses just that part.
    // With six slots, a player at index 6 is not drawn.
    if (i < playerImagePositions.size() && playerImagePositions[i])
      playerImagePositions[i]->gameObject().SetActive(true);
    if (i < playerImageSprites.size() && playerImageSprites[i] && LM_PlayerDock)
      playerImageSprites[i]->sprite = LM_PlayerDock->ConvertPlayerIconToPortrait(player.GetPlayerIcon());
    if (i < playerImageColors.size() && playerImageColors[i]) playerImageColors[i]->color = player.PlayerColor;
  }
}

void LMUIGameOver::TeamWon(Team winningTeam) {
  if (!winningText) return;
  if (winningTeam == Team::human) winningText->text = "HUMAN Team Wins!!";
  if (winningTeam == Team::mermaid) winningText->text = "MERMAiD Team Wins!!";
}
