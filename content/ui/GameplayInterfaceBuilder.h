#pragma once
#include <vector>

#include "content/ui/BoardLook.h"
#include "content/ui/InterfaceKit.h"

namespace pb {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace pb
class DieFairnessPanel;
class GameplayUI;
class PlayerGuide;
struct PrefabGroup;

// What the shared builder made, for the board's own builder to add its displays to and for
// the scene to wire.
struct SharedInterface {
  pb::Canvas* canvas = nullptr;
  // The current player's panel at the top-left; its "Info" column holds name and port, and
  // has room below them (infoFree) for the board's own row.
  pb::RectTransform* leftBar = nullptr;
  pb::RectTransform* infoFree = nullptr;
  // Each card's empty corner for the board's count display, in card order.
  std::vector<pb::RectTransform*> cardScoreAreas;
  // Above the in-game screen, below the pop-ups: where things fly to the left bar.
  pb::RectTransform* flyingLayer = nullptr;
  // The game-over panel's way out (the scene connects it to the menu).
  pb::Button* menuButton = nullptr;
  // The prompt, notes and tile legend.
  PlayerGuide* guide = nullptr;
  // The thrown value's call-out beside the left bar: the die reader's number display, wired
  // to the scene's die when the die is built before the interface.
  pb::Image* dieValue = nullptr;
  // The fairness panel and the small button at the bottom-right that opens it.
  DieFairnessPanel* fairness = nullptr;
};

// The in-game screen every board shares, built in code for a board scene, at a reference
// resolution of 1920 x 1080 that scales with the screen:
//   the left bar     the current player's portrait (sliding inside a round frame), name,
//                    port label on a colour chip; the board's name on a plaque above
//   the cards        one card per waiting player (portrait, port chip, score, skip badge),
//                    a column under the left bar in landscape, a row at the bottom in portrait
//   the pop-ups      the next-player badge, the round banner and the skipped-turn notice,
//                    which never catch the pointer
//   the game over    a dimmed screen with the winner's portrait, sparkles and a menu button
//   the guide        the board's goal under the left bar, the "tap to throw" prompt at the
//                    top right, notes for surprising effects, and a "?" button that opens
//                    the legend of the board's tile kinds (each with its sticker from
//                    `tileLooks` and the look's words)
//   the die          the thrown value, popping up large beside the left bar as the die is
//                    read; a small button at the bottom-right opening the die's fairness panel
// and the fanfare's two sources. Every field of `ui` the shared screen uses is set; the left
// bar's port label shows "P1" and its chip the first player's colour once the board has made
// its players.
class GameplayInterfaceBuilder {
 public:
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;
  // The scene's canvas for the in-game screen; other overlays go above it.
  static constexpr int kSortingOrder = 10;

  // A canvas with one "GameplayUI" object under it, for the board's interface component.
  static pb::GameObject& CreateInterfaceObject(InterfaceKit& kit);
  // Builds the shared screen under `ui`'s object (made by CreateInterfaceObject) with `cards`
  // waiting-player cards.
  static SharedInterface Build(InterfaceKit& kit, const BoardLook& look, GameplayUI& ui, int cards = 5,
                               const PrefabGroup* tileLooks = nullptr);
};
