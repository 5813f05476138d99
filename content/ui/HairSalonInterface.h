#pragma once
#include "content/ui/BoardLook.h"

namespace pb {
class Animator;
class Button;
class Runtime;
}  // namespace pb
class HairSalonUI;
class IconRenderer;
class movementManager;

// The Rado Vuzuv in-game screen as built for its board scene.
struct HairSalonInterface {
  HairSalonUI* ui = nullptr;
  IconRenderer* overlay = nullptr;
  // The game-over panel's way back to the menu (the scene connects it).
  pb::Button* menuButton = nullptr;
  // "Popup" opens the hair style, hair colour and accessory panels; "popup" plays the
  // whipped-cream notice.
  pb::Animator* hairStyleSelector = nullptr;
  pb::Animator* hairColorSelector = nullptr;
  pb::Animator* accessorySelector = nullptr;
  pb::Animator* whippedCream = nullptr;

  // Salon pinks and creams, combs for the score.
  static BoardLook Look();

  // Builds the shared screen with five cards, the current player's three look panels in the
  // left bar (a dashed empty circle until a part is chosen), three look icons and the count
  // on every card, the pop-up message, and above it the selection overlay (canvas "Canvas")
  // with its three choice panels of four options and the confirm button, and the
  // whipped-cream notice. With `board`, wires both ways: the interface's gameManager, the
  // board's gameplayUI and selectors, and every seat's hairsalonUI.
  static HairSalonInterface Build(pb::Runtime& runtime, const BoardLook& look, movementManager* board = nullptr);
};
