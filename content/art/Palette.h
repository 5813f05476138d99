#pragma once
#include <string>

#include "engine/math/Color.h"

// The colours a board is painted with.
struct Palette {
  std::string name;
  pb::Color sky;          // camera background
  pb::Color ground;       // floor or water under the board
  pb::Color tileA;        // tiles alternate between A and B
  pb::Color tileB;
  pb::Color accent;       // props, borders, highlights
  pb::Color panel;        // interface panels
  pb::Color panelText;
  pb::Color ambientSky;   // hemisphere ambient, see RenderSettings
  pb::Color ambientGround;
  pb::Color sun;          // key light colour

  // "PirateIsland", "HairSalon", "LostMermaid", "StickerPox", "FloorIsLava", "Menu"; any
  // other name gets the menu's palette.
  static Palette ForBoard(const std::string& boardName);
};
