#pragma once
#include <memory>
#include <vector>

#include "content/ui/BoardLook.h"
#include "content/ui/GameplayInterfaceBuilder.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace pb {
class Button;
class Canvas;
class GameObject;
class Runtime;
}  // namespace pb
class PirateIslandUI;
class movementManager;

// The Viduzi Zovizu in-game screen as built for its board scene.
struct PirateIslandInterface {
  PirateIslandUI* ui = nullptr;
  pb::Canvas* canvas = nullptr;
  // The game-over panel's way back to the menu (the scene connects it).
  pb::Button* menuButton = nullptr;
  // For the board manager's reward coins: their parent, their template and where they land
  // for each coin count 0..3 (the coin row's slots).
  pb::GameObject* rewardCoinParent = nullptr;
  std::shared_ptr<const pb::Prefab> rewardCoin;
  std::vector<pb::Ref<pb::GameObject>> rewardCoinTargets;

  // Builds the shared screen with five cards, the coin row of three gold coins in the left
  // bar (each on a dug-out slot, so a missing coin reads as an empty hole), a coin count on
  // every card (one to three coins, or a faded coin for none, beside the number) and the
  // coin's clink. With `board`, wires both ways: the interface's gameManager, and the board's
  // gameplayUI, playersUI, gotten and getFinish. Call it inside the board scene's build.
  static PirateIslandInterface Build(pb::Runtime& runtime, const BoardLook& look = BoardLook::PirateIsland(),
                                     movementManager* board = nullptr);
};
