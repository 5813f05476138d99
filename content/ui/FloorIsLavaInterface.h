#pragma once
#include "content/ui/BoardLook.h"

namespace pb {
class Button;
class Canvas;
class GameObject;
class Runtime;
}  // namespace pb
class FloorIsLavaUI;
class movementManager;

// The Vudid Od Udid in-game screen as built for its board scene.
struct FloorIsLavaInterface {
  FloorIsLavaUI* ui = nullptr;
  pb::Canvas* canvas = nullptr;
  pb::Button* menuButton = nullptr;
  // The lava button's on-screen control (hidden until the button is up); the scene connects
  // its click to the button.
  pb::GameObject* lavaControl = nullptr;
  pb::Button* lavaControlButton = nullptr;

  // Builds the shared screen with five cards, the life egg beside the current player's name,
  // a life count on every card (one to three eggs, or a hatched chick for none, beside the
  // number), the egg's crack, the pick prompt at the top and the lava button's control at the
  // top right. With `board`, wires the interface and the board to each other.
  static FloorIsLavaInterface Build(pb::Runtime& runtime, const BoardLook& look = BoardLook::FloorIsLava(), movementManager* board = nullptr);
};
