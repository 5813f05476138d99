/*
 * Maps a board's name to its colours through one chain of exact, case-sensitive comparisons.
 * Values shared by the boards are set first; the chosen branch fills in the rest and may replace a
 * shared one, as LostMermaid and FloorIsLava do with the sun. The mermaid and pirate art start
 * from the result and overwrite parts of it.
 */
#include "content/art/Palette.h"

using pb::Color;

Palette Palette::ForBoard(const std::string& boardName) {
  // Sky, ground, both tiles, accent and both ambient colours get no value before the branches, so
  // a new branch has to set all seven.
  Palette p;
  p.name = boardName;
  p.panel = Color::Hex(0xFFFFFF, 0.92f);
  p.panelText = Color::Hex(0x2B2D42);
  p.sun = Color::Hex(0xFFF4E0);
  if (boardName == "PirateIsland") {
    p.sky = Color::Hex(0x7EC8E3);
    p.ground = Color::Hex(0x2F8FB5);
    p.tileA = Color::Hex(0xF2D49B);
    p.tileB = Color::Hex(0xE9B872);
    p.accent = Color::Hex(0x8C5A3C);
    p.ambientSky = Color::Hex(0xB8DCF0);
    p.ambientGround = Color::Hex(0x6D8A73);
  } else if (boardName == "HairSalon") {
    p.sky = Color::Hex(0xF7D6E0);
    p.ground = Color::Hex(0xE8C5D0);
    p.tileA = Color::Hex(0xFFFFFF);
    p.tileB = Color::Hex(0xF2B5D4);
    p.accent = Color::Hex(0xB5838D);
    p.ambientSky = Color::Hex(0xF5E1EA);
    p.ambientGround = Color::Hex(0x9C7A86);
  } else if (boardName == "LostMermaid") {
    p.sky = Color::Hex(0x4FB3BF);
    p.ground = Color::Hex(0x1E6F7A);
    p.tileA = Color::Hex(0xA8E6CF);
    p.tileB = Color::Hex(0x7FD1C7);
    p.accent = Color::Hex(0xF6C28B);
    p.ambientSky = Color::Hex(0xA5DCE4);
    p.ambientGround = Color::Hex(0x2D5F6B);
    p.sun = Color::Hex(0xE8FBFF);
  } else if (boardName == "StickerPox") {
    p.sky = Color::Hex(0xFFE8A3);
    p.ground = Color::Hex(0x9BC88B);
    p.tileA = Color::Hex(0xFFFFFF);
    p.tileB = Color::Hex(0xC7E9FF);
    p.accent = Color::Hex(0xFF7F50);
    p.ambientSky = Color::Hex(0xFFF3CF);
    p.ambientGround = Color::Hex(0x7A8F5C);
  } else if (boardName == "FloorIsLava") {
    p.sky = Color::Hex(0x3B1F2B);
    p.ground = Color::Hex(0xD9480F);
    p.tileA = Color::Hex(0x8D99AE);
    p.tileB = Color::Hex(0x6C757D);
    p.accent = Color::Hex(0xFFB703);
    p.ambientSky = Color::Hex(0x8A5A6A);
    p.ambientGround = Color::Hex(0xB4461B);
    p.sun = Color::Hex(0xFFD8B0);
  } else {
    // The name is replaced too: asking for "Castle" returns a palette called "Menu", so a caller
    // cannot read its own name back.
    p.name = "Menu";
    p.sky = Color::Hex(0x8ECAE6);
    p.ground = Color::Hex(0xCDE7B0);
    p.tileA = Color::Hex(0xFFFFFF);
    p.tileB = Color::Hex(0xFFD166);
    p.accent = Color::Hex(0x219EBC);
    p.ambientSky = Color::Hex(0xC9E6F5);
    p.ambientGround = Color::Hex(0x8A9A78);
  }
  return p;
}
