#pragma once
#include <string>
#include <vector>

#include "content/scenes/BoardTheme.h"
#include "engine/math/Color.h"

// What players are told of each board, in the menu's order (Viduzi Zovizu, Vudid Od Udid, Zaru
// Rivoviz, Rado Vuzuv, Dudadez Aze): its scene and title (from the rules table), a line about
// it, the picture on its card, the themed decorations around the menu while it is chosen, its
// six characters in the board's own order (from the board's theme once its scene exists; the
// menu's character index is a position in this list), and its rules in plain words.
struct MenuBoard {
  std::string scene;
  std::string title;
  std::string blurb;
  std::string icon;                       // emoji on the board's card and preview
  pb::Color colour;                       // the card's colour
  std::vector<std::string> decorations;   // emoji scattered round the edges
  std::vector<CharacterArt> characters;
  // The board's rules in plain words, a paragraph a line, for the pause overlay's rules page.
  std::vector<std::string> rules;
};

std::vector<MenuBoard> MenuBoards();
// The entry of one board scene; null for a name that is no board.
const MenuBoard* MenuBoardFor(const std::string& sceneName);
