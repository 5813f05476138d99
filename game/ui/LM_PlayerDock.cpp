/*
 * Lays out a row of player tokens and reorders it with animation. Setup computes one anchored
 * position per cell and then fills playerTokens; a move reorders that list and tweens the tokens
 * to the cells that match their new indexes. The list order is therefore the record of who stands
 * where, while tokenPositions does not change during a move.
 */
#include "game/ui/LM_PlayerDock.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/board/piece.h"
#include "game/ui/LMUIPlayerToken.h"

void LM_PlayerDock::OnEnable() {
  // Enabling empties both the tokens and the cells, so SetUpPlayerDock has to run after it.
  playerTokens.clear();
  parent = &gameObject();
  playerDockRectTransform = GetComponent<pb::RectTransform>();
  tokenPositions.clear();
}

void LM_PlayerDock::Update() {
  if (!runtime().input().GetKeyDown(pb::KeyCode::Space) || playerTokens.empty()) return;
  pb::RandomStream& random = runtime().random();
  const std::int32_t wanted = random.Range(0, 2) == 0 ? 0 : 5;
  // Range leaves out its upper bound, hence the + 1: four tokens give ports 1 to 4.
  const std::int32_t port = random.Range(1, static_cast<int>(playerTokens.size()) + 1);
  // The far end is cell 5 only with six players; with fewer it is the last cell there is.
  const std::int32_t lastCell = static_cast<std::int32_t>(playerTokens.size()) - 1;
  // With four tokens lastCell is 3, so a wanted 5 becomes 3.
  const std::int32_t position = std::min(wanted, lastCell);
  MovePlayerTokenToPos_Animated(port, position);
  runtime().log().Info("Player " + std::to_string(port) + "'s token moved to position " + std::to_string(position) +
                       " of player dock");
}

bool LM_PlayerDock::SetUpPlayerDock(const std::vector<pb::Ref<piece>>& playerList) {
  // The cells come first because token generation reads tokenPositions to place each copy.
  GenerateDockedTokenPositions(static_cast<std::int32_t>(playerList.size()));
  GeneratePlayerTokensForDock(playerList);
  return true;
}

bool LM_PlayerDock::GenerateDockedTokenPositions(std::int32_t playerCount) {
  tokenPositions.clear();
  // Leaves before the division by playerCount below; an empty row has no cells.
  if (playerCount <= 0) return true;
  const float dockWidth = playerDockRectTransform ? playerDockRectTransform->rect().width : 0.0f;
  pb::RectTransform* templateRect =
      playerToken_Template ? playerToken_Template->GetComponent<pb::RectTransform>() : nullptr;
  const float tokenWidth = templateRect ? templateRect->rect().width : 0.0f;
  const float cell = dockWidth / static_cast<float>(playerCount);
  // For a dock 1200 wide, four players and tokens 200 wide, cell is 300 and the positions are 50,
  // 350, 650 and 950. With a token width of 0 each position is the middle of its cell.
  for (std::int32_t i = 0; i < playerCount; ++i)
    tokenPositions.push_back({(cell - tokenWidth) * 0.5f + cell * static_cast<float>(i), 0.0f});
  return true;
}

void LM_PlayerDock::GeneratePlayerTokensForDock(const std::vector<pb::Ref<piece>>& players) {
  if (!playerToken_Template) {
    runtime().log().Warning("The player dock has no token template");
    return;
  }
  for (std::size_t i = 0; i < players.size(); ++i) {
    // Cells go by i, so a null player leaves its cell empty at setup, and playerTokens takes no
    // entry for it.
    if (!players[i]) continue;
    piece& player = *players[i];
    pb::GameObject& copy = runtime().Instantiate(*playerToken_Template, &transform());
    copy.SetActive(true);
    LMUIPlayerToken* token = copy.GetComponent<LMUIPlayerToken>();
    if (!token) {
      runtime().log().Warning("The player dock's token template has no LMUIPlayerToken");
      runtime().Destroy(copy);
      // The copies all come from the same template, so the remaining ones would fail too.
      return;
    }
    token->SetupPlayerToken(player, ConvertPlayerIconToPortrait(player.GetPlayerIcon()));
    playerTokens.emplace_back(token);
    copy.name = "P" + std::to_string(player.PlayerPort) + "_Token";
    if (i < tokenPositions.size())
      if (pb::RectTransform* rect = copy.GetComponent<pb::RectTransform>()) rect->SetAnchoredPosition(tokenPositions[i]);
  }
}

std::shared_ptr<pb::Sprite> LM_PlayerDock::ConvertPlayerIconToPortrait(const std::shared_ptr<pb::Sprite>& givenPlayerIcon) {
  const std::array<std::pair<const std::shared_ptr<pb::Sprite>*, const std::shared_ptr<pb::Sprite>*>, 6> pairs{{
      {&playerIcon1, &playerPortrait1},
      {&playerIcon2, &playerPortrait2},
      {&playerIcon3, &playerPortrait3},
      {&playerIcon4, &playerPortrait4},
      {&playerIcon5, &playerPortrait5},
      {&playerIcon6, &playerPortrait6},
  }};
  // A null icon is refused before the comparison, so it cannot match an icon field that is itself
  // unset.
  for (const auto& [icon, portrait] : pairs)
    if (givenPlayerIcon && *icon == givenPlayerIcon) return *portrait;
  runtime().log().Info("ERROR: No portrait match for Player Icon");
  return nullptr;
}

bool LM_PlayerDock::MovePlayerTokenToPos_Animated(std::int32_t playerPortNum, std::int32_t newPosition) {
  auto moving = std::find_if(playerTokens.begin(), playerTokens.end(), [&](const pb::Ref<LMUIPlayerToken>& token) {
    return token && token->parentPlayer && token->parentPlayer->PlayerPort == playerPortNum;
  });
  LMUIPlayerToken* moved = nullptr;
  if (moving != playerTokens.end()) {
    moved = moving->get();
    // Copied out before the erase, which removes the element and invalidates the iterator.
    pb::Ref<LMUIPlayerToken> token = *moving;
    playerTokens.erase(moving);
    // The list takes a position from 0 to the number of other tokens.
    const auto last = static_cast<std::int32_t>(playerTokens.size());
    // With six tokens, erasing one leaves five, so last is 5: a request for 6 becomes 5 and goes
    // to the end, a request for 0 goes to the front.
    const std::int32_t position = std::clamp(newPosition, 0, last);
    playerTokens.insert(playerTokens.begin() + position, token);
  }

  lastShift_ = pb::Tweens::Sequence(runtime());
  // The list is already in its new order, so j is both the token's place and its cell. With the
  // default timings the jump runs from 0 to 2 s and the slides from 0.5 to 1.25 s.
  for (std::size_t j = 0; j < playerTokens.size() && j < tokenPositions.size(); ++j) {
    LMUIPlayerToken* token = playerTokens[j].get();
    if (!token || !token->tokenRectTransform) continue;
    pb::RectTransform& rect = *token->tokenRectTransform;
    // Only the token just moved gets the landing offset. The others go to the bare cell, which
    // also brings down one that an earlier jump left raised.
    if (token == moved)
      lastShift_.Insert(0.0f, pb::DOJumpAnchorPos(rect, tokenPositions[j] + tokenShiftJumpLandingOffset,
                                                  tokenShiftJumpHeight, 1, tokenShiftJumpDuration));
    else
      lastShift_.Insert(tokenShiftNonJumpOffset, pb::DOAnchorPos(rect, tokenPositions[j], tokenShiftNonJumpDuration));
  }
  return true;
}
