#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/board/BoardRules.h"
#include "game/board/movementManager.h"
#include "game/board/tile.h"

namespace pb {
class Runtime;
}
struct BoardLayoutResult;

// What a board's scene provides for its landings to end, from the scene's description: its
// components (tile picking, selector panels, a video) and the kinds whose effect animation
// reports the end of the landing.
struct BoardProvisions {
  BoardComponents components;
  std::set<tile::Tiles> reports;
};

// A board's layout as data: its rule set, the loop of tile kinds in movement order and the
// loop's shape, the piece formations, the jail, the pieces' starting counts, and what the
// scene's tile looks bring (pop-up animations on tiles). Read from content/boards/<scene
// name>.txt when a board is built.
//
// File format, one statement a line, '#' starts a comment:
//   ruleset pirateisland|stickerpox|floorlava|hairsalon|lostmermaid
//   shape ellipse <radius x> <radius z>        tiles evenly spread around an ellipse
//   shape stadium <straight length> <radius>   a race track: two straights, two half circles
//   shape points <x,z> <x,z> ...               one point per tile (more "points" lines go on)
//   tiles <kind> <kind> ...                    kinds in movement order; more lines go on
//   start-tokens <n>  start-lives <n>          each piece's counts at the start (0..3)
//   popup <kind> ...     kinds whose skins bring a pop-up animation controller to their tile
//                        (tiles have none of their own: a re-deal moves kinds, not tiles)
//   formation <count> <scale> <x,z> ...        slots for <count> pieces on a tile, offsets
//                                              from the tile centre, pieces at <scale>
//   jail <x,y,z> ...     jail slots, newest prisoner first (more lines go on)
//   jail-scale <s>       the pieces' scale in jail
//
// Loading checks, against the rules table and what the scene provides, that the board can
// always be played to its end: a layout that would stall a landing (a kind whose phase nothing
// ends on this board, or that needs a component or a reporting effect the scene lacks), lacks
// room for six players, or can never produce a winner is refused with the file, the line and
// the reason; so is a number outside what the board's views and a game can take (the limits
// below), with the allowed range.
struct BoardLayout {
  static constexpr int kMinTiles = 7;
  static constexpr int kPlayersToSeat = 6;
  // What the board's views can frame and a game can carry. Tile centres and jail slots stay
  // within kMaxExtent of the board's middle across the board (x, z); the views frame a loop
  // of that size with its pieces still readable.
  static constexpr int kMaxTiles = 60;
  static constexpr float kMaxExtent = 14.0f;
  static constexpr float kMinJailHeight = -1.0f;
  static constexpr float kMaxJailHeight = 4.0f;
  static constexpr int kMaxJailSlots = 12;
  // Formation offsets from a tile's centre, and the pieces' scales on tiles and in jail.
  static constexpr float kMaxSlotOffset = 1.0f;
  static constexpr float kMaxScale = 2.0f;

  std::string file;
  movementManager::Ruleset ruleset = movementManager::Ruleset::pirateisland;
  std::vector<tile::Tiles> kinds;
  // Tile centres in the board's plane (y = 0), in movement order.
  std::vector<pb::Vector3> tilePositions;
  // Entry k-1: the k slot offsets (x, 0, z) from a tile's centre.
  std::vector<std::vector<pb::Vector3>> formations;
  std::vector<float> formationScales;
  std::vector<pb::Vector3> jailSlots;
  float jailScale = 1.0f;
  int startTokens = 0;
  int startLives = 0;
  std::set<tile::Tiles> popupKinds;
  // From the scene's provisions.
  std::set<tile::Tiles> reportKinds;
  bool picking = false;

  // Parses and checks `text`; `fileName` names it in messages. `sceneName`, when given, is
  // the scene that will play it: the layout's rule set must be that scene's.
  static BoardLayoutResult Parse(const std::string& text, const std::string& fileName,
                                 const BoardProvisions& provides = {},
                                 const BoardRules& rules = BoardRules::Standard(), const std::string& sceneName = {});
  static BoardLayoutResult Load(const std::string& path, const BoardProvisions& provides = {},
                                const BoardRules& rules = BoardRules::Standard(), const std::string& sceneName = {});
  // content/boards/<sceneName>.txt under `directory` (default: this source tree's content).
  static BoardLayoutResult LoadBoard(const std::string& sceneName, const std::string& directory = {},
                                     const BoardProvisions& provides = {},
                                     const BoardRules& rules = BoardRules::Standard());
  static std::string DefaultDirectory();
  // As LoadBoard; a refusal is also logged as a warning ("Board layout refused: <message>").
  // A refused board must not start.
  static BoardLayoutResult LoadChecked(pb::Runtime& runtime, const std::string& sceneName,
                                       const std::string& directory = {}, const BoardProvisions& provides = {});

  // Kinds that can be under a piece during the game: those laid, plus lava where a lava
  // button can turn tiles into lava.
  std::set<tile::Tiles> KindsInPlay() const;
};

struct BoardLayoutResult {
  std::optional<BoardLayout> layout;
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string reason;

  explicit operator bool() const { return layout.has_value(); }
  // "<file>:<line>: <reason>", for the log and the scene builder's notice.
  std::string message() const;
};
