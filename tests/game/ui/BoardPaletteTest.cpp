/*
 * Looks up six palettes by name, uses a set of sky colours to prove that no two boards share one,
 * and checks that an unknown name falls back to the menu's.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "content/art/Palette.h"

namespace {

TEST(Palettes, EachBoardHasItsOwnAndUnknownNamesGetTheMenus) {
  const char* boards[] = {"PirateIsland", "HairSalon", "LostMermaid", "StickerPox", "FloorIsLava", "Menu"};
  std::set<std::tuple<float, float, float>> skies;
  for (const char* b : boards) {
    Palette p = Palette::ForBoard(b);
    EXPECT_EQ(p.name, b);
    skies.insert({p.sky.r, p.sky.g, p.sky.b});
  }
  EXPECT_EQ(skies.size(), 6u);
  EXPECT_EQ(Palette::ForBoard("Nowhere").name, "Menu");
}

}  // namespace
