#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"

namespace pb {
class RectTransform;
struct Sprite;
}  // namespace pb
class LMUIPlayerToken;
class piece;

// The Zaru Rivoviz player dock: a row of one token per player, in place of the other boards'
// card queue. The row is cut into as many equal cells as there are players, each token in the
// middle of its cell. When a player changes side the board moves that token to the front
// (mermaids) or the back (humans): it jumps in an arc to its new cell while the others slide
// over by one.
//
// Keyboard Space (a debugging aid) sends a random player's token to the first or the last cell.
class LM_PlayerDock : public pb::Behaviour {
 public:
  // Scene-supplied: an inactive token made from a template; copies of it become the tokens.
  // Its rectangle's width is the token width.
  pb::Ref<pb::GameObject> playerToken_Template;
  // The tokens in dock order, cell 0 first.
  std::vector<pb::Ref<LMUIPlayerToken>> playerTokens;
  float tokenShiftJumpHeight = 300.0f;
  float tokenShiftJumpDuration = 2.0f;
  float tokenShiftNonJumpDuration = 0.75f;
  // The others start sliding this long after the jump starts.
  float tokenShiftNonJumpOffset = 0.5f;
  // Scene-supplied: added to the moved token's cell (it is the current player's, raised).
  pb::Vector2 tokenShiftJumpLandingOffset;
  // The dock's own object and rectangle, taken when enabled; the rectangle's width is shared
  // among the tokens.
  pb::Ref<pb::GameObject> parent;
  pb::Ref<pb::RectTransform> playerDockRectTransform;
  // Anchored position of each cell, rebuilt at setup.
  std::vector<pb::Vector2> tokenPositions;
  // Scene-supplied: each character's board icon and the portrait the dock shows for it.
  std::shared_ptr<pb::Sprite> playerIcon1, playerPortrait1;
  std::shared_ptr<pb::Sprite> playerIcon2, playerPortrait2;
  std::shared_ptr<pb::Sprite> playerIcon3, playerPortrait3;
  std::shared_ptr<pb::Sprite> playerIcon4, playerPortrait4;
  std::shared_ptr<pb::Sprite> playerIcon5, playerPortrait5;
  std::shared_ptr<pb::Sprite> playerIcon6, playerPortrait6;

 protected:
  void OnEnable() override;
  // Reads the debugging key.
  void Update() override;

 public:
  // Cells for the players, then one token each. Called once, when the board starts.
  bool SetUpPlayerDock(const std::vector<pb::Ref<piece>>& playerList);
  // Cell i of n: ((W / n - w) / 2 + W / n * i, 0).
  bool GenerateDockedTokenPositions(std::int32_t playerCount);
  void GeneratePlayerTokensForDock(const std::vector<pb::Ref<piece>>& players);
  // Matched by identity; no match logs "ERROR: No portrait match for Player Icon" and gives
  // no sprite.
  std::shared_ptr<pb::Sprite> ConvertPlayerIconToPortrait(const std::shared_ptr<pb::Sprite>& givenPlayerIcon);
  // Moves the token of the player with that port to cell `newPosition` and plays the shift.
  // A position past the end of the row goes to the last cell, one before the start to the
  // first. A port no token has keeps the order; the tokens slide back to their cells.
  bool MovePlayerTokenToPos_Animated(std::int32_t playerPortNum, std::int32_t newPosition);

  // The last shift's sequence, for whoever waits on it.
  const pb::Sequence& lastShift() const { return lastShift_; }

 private:
  pb::Sequence lastShift_;
};
