#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/board/tile.h"

// One line of a board's tile legend: the kind (its look comes from the board's tile skins)
// and what it does, in plain words.
struct TileLegendEntry {
  tile::Tiles kind = tile::Tiles::normal;
  std::string name;
  std::string effect;
};

// How a board's in-game interface looks: its materials' colours and the few words and
// pictures it shows. Player colours are not here: they come from the players.
struct BoardLook {
  // The board's name on the left bar's plaque.
  std::string title;
  // Panels and plaques.
  pb::Color wood;
  pb::Color woodDark;
  // Fields inside the panels (portrait frames, card faces).
  pb::Color sand;
  pb::Color sandDark;
  // The game-over panel's paper.
  pb::Color parchment;
  // Highlights: the banner's letters, the trophy ring, borders.
  pb::Color gold;
  // The dim behind the game-over panel.
  pb::Color sea;
  // Dark text on light fields, and the outline of light text on wood.
  pb::Color ink;
  // The warning colour of the skipped-turn notice.
  pb::Color alarm;
  // Emoji: the board's score token, the skip marker, the game-over trophy and the sparkles
  // around it.
  std::string tokenEmoji;
  std::string skipEmoji;
  std::string trophyEmoji;
  std::string sparkleEmoji;
  // Words of the panels.
  std::string yourTurn;
  std::string skippedTurn;
  std::string gameOverTitle;
  std::string menuButton;
  // What the players are after, in one line under the board's name ("First to 3 coins wins").
  std::string goal;
  // The tile legend: its kinds in the order shown.
  std::vector<TileLegendEntry> legend;
  // Said when the tiles are re-dealt; empty: nothing.
  std::string shuffleNote = "The tiles are being re-dealt!";

  // Viduzi Zovizu: driftwood and sand, the sea behind, gold coins.
  static BoardLook PirateIsland();
  // Dudadez Aze: a sky-blue play mat, cream cards, pox germs.
  static BoardLook StickerPox();
  // Vudid Od Udid: charred wood, warm cream, gold and lava red, life eggs.
  static BoardLook FloorIsLava();
};
