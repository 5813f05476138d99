#pragma once
// How to add a board:
//   1. Its layout: content/boards/<SceneName>.txt (format in game/board/BoardLayout.h).
//   2. Its row in the rules table, game/board/BoardRules.cpp: scene name, title, win
//      condition, and how each landing ends with its delays and effect triggers.
//   3. One scene file, content/scenes/<SceneName>Scene.cpp: a BoardDescription (below) with
//      the board's theme, tile looks, props and interface, listed in content/scenes/Scenes.cpp.
// Everything else (tiles, pieces, the die and its tray, cameras, sound, the way out, the checks
// that the board can be played to its end) BuildBoard makes from the description.
#include <memory>
#include <string>

#include "content/scenes/BoardTheme.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"

namespace pb {
class Button;
class FontFace;
class Runtime;
}  // namespace pb
class BoardKit;
struct PrefabGroup;

// One board, described once.
struct BoardDescription {
  // The rules table's row for this rule set gives the scene name and the title.
  Ruleset ruleset = Ruleset::pirateisland;
  // Colours, characters, music, tile shape, tray and views.
  BoardTheme (*theme)() = nullptr;
  // The tile kinds' looks (skins, stickers); null: plain tiles.
  std::shared_ptr<PrefabGroup> (*tileLooks)(pb::FontFace& emojiFont) = nullptr;
  // The scenery and the effect controllers, wired to kit.board().
  void (*props)(BoardKit& kit) = nullptr;
  // The in-game screen, wired to kit.board(); returns the game-over panel's way out.
  pb::Button* (*interface)(BoardKit& kit) = nullptr;
  // What the scene provides for landings to end: components and reporting effect animations.
  // The layout checker refuses kinds that need more.
  BoardProvisions provides;

  const char* sceneName() const;
  const char* title() const;
};

// Builds the board into the scene being loaded: theme, layout (checked against the rules
// table and `provides`), shared parts, props, interface, way out; then checks that every
// effect clip covers the delay the rules table gives it. A refused layout or clip is logged as
// a warning ("The board <name> cannot start: <reason>") and the scene becomes a notice that
// shows the reason; no board starts. `layoutDirectory` (empty: the project's) holds the layout.
void BuildBoard(pb::Runtime& runtime, const BoardDescription& board, const std::string& layoutDirectory = {});

// The first effect clip of `board` shorter than the rules table says it must last, as a
// refusal reason naming the effect, its trigger and both lengths; empty when all fit.
std::string CheckEffectClips(const movementManager& board, const BoardLayout& layout);
