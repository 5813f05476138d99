#pragma once
#include <memory>
#include <vector>

#include "content/scenes/BoardTheme.h"
#include "content/ui/BoardLook.h"

namespace pb {
class Animator;
class Button;
class Canvas;
class Runtime;
}  // namespace pb
class LostMermaidUI;
class TileExecutionAnimations;
class movementManager;

// The Zaru Rivoviz in-game screen as built for its board scene: the shared left bar, pop-ups
// and game over, and in place of the cards
//   the team bar     at the top: mermaids fill it from the left in teal, humans from the right
//                    in orange, one share per player
//   the dock         along the bottom: one round token per player, mermaids at the front,
//                    humans at the back, the current player's token raised and outlined
//   the pop-up       "Changed to Mermaid!" and the like, in the middle of the screen
//   the snack panel  the pirate dad's offer, two big buttons: seaweed (mermaid) or a
//                    chocolate coin (human); its animation ends the landing when the choice
//                    has played out
//   the team result  on the game-over panel, the winning side's title over every portrait.
struct LostMermaidInterface {
  // How long after the choice the snack panel reports the end of the landing: after the
  // chosen token's jump in the dock (2 s) has landed.
  static constexpr float kChoiceReportSeconds = 2.7f;

  LostMermaidUI* ui = nullptr;
  pb::Canvas* canvas = nullptr;
  pb::Button* menuButton = nullptr;
  // The pirate dad's panel (triggers "popup", "seaweed", "chocolate") and its two buttons.
  pb::Animator* pirateDadSelector = nullptr;
  TileExecutionAnimations* selectorReport = nullptr;
  pb::Button* seaweedButton = nullptr;
  pb::Button* coinButton = nullptr;

  // With `board`, wires both ways: the interface's gameManager and moveManager, the dock's
  // portraits for the board's character sprites, the board's gameplayUI and
  // pirateDadUISelector, the buttons to chooseSeaweed and chooseCoin, and the panel's report
  // to the board's turn sequencer. Call it inside the board scene's build, after the board's
  // characters exist.
  static LostMermaidInterface Build(pb::Runtime& runtime, const BoardLook& look, const std::vector<CharacterArt>& characters,
                                    movementManager* board = nullptr);
  // The lagoon's colours and words.
  static BoardLook Look();
};
