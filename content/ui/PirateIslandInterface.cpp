/*
 * Builds the in-game screen whose score is shown in coins: a row for the current player and small
 * stacks on the waiting players' cards. The shared builder runs first and returns the areas that
 * the two coin helpers fill. The pieces then go out in the returned struct and, when a board is
 * given, into the board's own fields as well.
 */
#include "content/ui/PirateIslandInterface.h"

#include <string>

#include "content/sound/InterfaceSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/PirateIslandUI.h"

namespace {

// A step of 54 leaves 6 between the 48-wide coins of the row, while on the cards a step of 20
// makes the 30-wide coins overlap by 10.
constexpr float kRowCoin = 48.0f;
constexpr float kRowStep = 54.0f;
constexpr float kCardCoin = 30.0f;
constexpr float kCardCoinStep = 20.0f;

// The row of three coins under the name, each over a dug-out slot.
void BuildCoinRow(InterfaceKit& kit, const BoardLook& look, PirateIslandUI& ui, pb::RectTransform& free,
                  PirateIslandInterface& out) {
  pb::Transform* freeT = &free.transform();
  for (int i = 0; i < PirateIslandUI::kRowCoins; ++i) {
    // Subtracting one centres a row of exactly three, at -54, 0 and 54; another kRowCoins would
    // need another offset.
    const pb::Vector2 at{(static_cast<float>(i) - 1.0f) * kRowStep, 0.0f};
    pb::Image& slot = kit.Panel("CoinSlot" + std::to_string(i + 1), freeT, {{0.5f, 0.5f}, at, {kRowCoin, kRowCoin}},
                                look.sandDark, kRowCoin / 2.0f, look.woodDark, 3.0f);
    pb::Image& coin = kit.Emoji("Coin" + std::to_string(i + 1), freeT, {{0.5f, 0.5f}, at, {kRowCoin, kRowCoin}},
                                look.tokenEmoji);
    coin.gameObject().SetActive(false);  // the first player starts with none
    ui.coins.push_back(coin.rectTransform());
    // A flying coin is aimed at the slot, which stays active, and not at the coin, which starts
    // hidden.
    out.rewardCoinTargets.push_back(&slot.gameObject());
  }
  // A player never holds three coins when one is won (three wins the game); the last slot
  // catches the call all the same.
  out.rewardCoinTargets.push_back(out.rewardCoinTargets.back());
  ui.coinAnimationDuration = 1.0f;
  // Hop up and out toward the top of the screen.
  ui.coinJumpTarget = {kRowStep * 3.0f, 420.0f};
  ui.coinJumpForce = 160.0f;
}

// Icon n shows n coins (a faded coin for none), overlapping like a small stack.
void BuildCardCounts(InterfaceKit& kit, const BoardLook& look, PirateIslandUI& ui,
                     const std::vector<pb::RectTransform*>& areas) {
  // Cards and areas are paired by index, and the shorter list ends the loop.
  for (std::size_t c = 0; c < ui.waitingPlayers.size() && c < areas.size(); ++c) {
    playerCard& card = ui.waitingPlayers[c];
    pb::Transform* areaT = &areas[c]->transform();
    for (int count = 0; count <= piece::kMaxTokens; ++count) {
      pb::RectTransform& icon = kit.Fill("Coins" + std::to_string(count), areaT);
      const int shown = count == 0 ? 1 : count;
      for (int k = 0; k < shown; ++k) {
        // The stack grows from the area's left edge: two coins have their centres at 15 and 35 and
        // together cover 0 to 50.
        const float x = kCardCoin / 2.0f + static_cast<float>(k) * kCardCoinStep;
        pb::Image& coin = kit.Emoji("Coin", &icon.transform(), {{0.0f, 0.5f}, {x, 0.0f}, {kCardCoin, kCardCoin}},
                                    look.tokenEmoji);
        if (count == 0) coin.color = {1.0f, 1.0f, 1.0f, 0.3f};
      }
      // Only the icon for zero starts active. Icons are added in order of count, so the index in
      // scoreIcons is the number of coins shown.
      icon.gameObject().SetActive(count == 0);
      card.scoreIcons.push_back(&icon.gameObject());
    }
  }
}

}  // namespace

PirateIslandInterface PirateIslandInterface::Build(pb::Runtime& runtime, const BoardLook& look,
                                                   movementManager* board) {
  InterfaceKit kit(runtime);
  PirateIslandInterface out;
  pb::GameObject& object = GameplayInterfaceBuilder::CreateInterfaceObject(kit);
  PirateIslandUI& ui = object.AddComponent<PirateIslandUI>();
  auto& clink = object.AddComponent<pb::AudioSource>();
  clink.clip = InterfaceSounds::Coin();
  clink.playOnAwake = false;
  clink.outputGroup = pb::AudioGroup::SFX;

  SharedInterface shared = GameplayInterfaceBuilder::Build(kit, look, ui, 5, board ? board->skins.get() : nullptr);
  BuildCoinRow(kit, look, ui, *shared.infoFree, out);
  BuildCardCounts(kit, look, ui, shared.cardScoreAreas);

  out.ui = &ui;
  out.canvas = shared.canvas;
  out.menuButton = shared.menuButton;
  out.rewardCoinParent = &shared.flyingLayer->gameObject();
  out.rewardCoin = kit.RewardPicture(look.tokenEmoji, "RewardCoin");
  // Without a board the interface still stands complete, and the caller can do the wiring from
  // `out`. The link runs both ways, and the targets are passed on only after BuildCoinRow has
  // filled them.
  if (board) {
    ui.gameManager = board;
    board->gameplayUI = &ui;
    board->playersUI = out.rewardCoinParent;
    board->gotten = out.rewardCoin;
    board->getFinish = out.rewardCoinTargets;
  }
  return out;
}
