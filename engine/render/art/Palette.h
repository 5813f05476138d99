#pragma once
#include <string>

#include "engine/math/Color.h"

namespace pb {

// The colours a board is painted with, and the player colours. Player colours follow the
// Okabe-Ito set, which stays distinguishable with the common colour-vision deficiencies.
struct Palette {
  std::string name;
  Color sky;          // camera background
  Color ground;       // floor or water under the board
  Color tileA;        // tiles alternate between A and B
  Color tileB;
  Color accent;       // props, borders, highlights
  Color panel;        // interface panels
  Color panelText;
  Color ambientSky;   // hemisphere ambient, see RenderSettings
  Color ambientGround;
  Color sun;          // key light colour

  // "PirateIsland", "HairSalon", "LostMermaid", "StickerPox", "FloorIsLava", "Menu"; any
  // other name gets the menu's palette.
  static Palette ForBoard(const std::string& boardName);

  static constexpr int kPlayerColorCount = 7;
  // Index 0.. wraps around; six players get six distinct colours.
  static Color PlayerColor(int index);
};

}  // namespace pb
