#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/board/Team.h"

namespace pb {
class Image;
class Text;
}  // namespace pb
class LM_PlayerDock;
class movementManager;

// The team result on the Zaru Rivoviz game-over panel: the winning side's title over every
// player's portrait on a backing in the player's colour (the whole side wins together).
class LMUIGameOver : public pb::Behaviour {
 public:
  static constexpr int kSlots = 6;

  // Scene-supplied.
  pb::Ref<::LM_PlayerDock> LM_PlayerDock;
  pb::Ref<::movementManager> movementManager;
  pb::Ref<pb::Text> winningText;
  // One frame, portrait and colour backing per seat; frames of seats nobody plays stay hidden.
  std::vector<pb::Ref<pb::Image>> playerImagePositions = std::vector<pb::Ref<pb::Image>>(kSlots);
  std::vector<pb::Ref<pb::Image>> playerImageSprites = std::vector<pb::Ref<pb::Image>>(kSlots);
  std::vector<pb::Ref<pb::Image>> playerImageColors = std::vector<pb::Ref<pb::Image>>(kSlots);

 protected:
  // Fills the portraits from the board's players.
  void Start() override;

 public:
  // "HUMAN Team Wins!!" or "MERMAiD Team Wins!!"; none leaves the title as it is.
  void TeamWon(Team winningTeam);

 private:
  void ShowPlayers();
};
