#include "engine/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pb {
namespace {

// The renderer uploads exactly the rows an atlas reports dirty, into a texture made without
// data: whatever a slot's filtering can reach (its padding included) must be in that range,
// and a fresh atlas must not ask for a whole-texture upload of nothing.
TEST(GlyphAtlasUpload, OnlyTouchedRowsAndTheirPaddingAreDirty) {
  GlyphAtlas atlas(64, 64, 4);
  EXPECT_GE(atlas.dirtyBottom(), atlas.dirtyTop()) << "a fresh atlas has nothing to upload";

  const std::vector<std::uint8_t> glyph(3 * 2 * 4, 200);
  int x = 0, y = 0;
  ASSERT_TRUE(atlas.Insert(3, 2, glyph.data(), x, y));
  EXPECT_EQ(atlas.dirtyBottom(), y - 1);
  EXPECT_EQ(atlas.dirtyTop(), y + 2 + 1);
  EXPECT_EQ(atlas.pixels()[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4], 200);
  EXPECT_EQ(atlas.pixels()[(static_cast<size_t>(y - 1) * 64 + static_cast<size_t>(x)) * 4], 0) << "padding stays clear";

  atlas.MarkUploaded();
  ASSERT_TRUE(atlas.Insert(60, 10, std::vector<std::uint8_t>(60 * 10 * 4, 90).data(), x, y));  // a second shelf
  EXPECT_EQ(atlas.dirtyBottom(), y - 1);
  EXPECT_EQ(atlas.dirtyTop(), y + 10 + 1);
  EXPECT_EQ(atlas.usedHeight(), y + 10 + 1);

  // Cleared, the rows that held glyphs go up again as clear ones; the rest stay untouched.
  atlas.MarkUploaded();
  const int used = atlas.usedHeight();
  atlas.Clear();
  EXPECT_EQ(atlas.dirtyBottom(), 0);
  EXPECT_EQ(atlas.dirtyTop(), used);
  for (int row = 0; row < used; ++row)
    for (int col = 0; col < 64 * 4; ++col) ASSERT_EQ(atlas.pixels()[static_cast<size_t>(row) * 64 * 4 + static_cast<size_t>(col)], 0);
  EXPECT_EQ(atlas.usedHeight(), 0);
}

}  // namespace
}  // namespace pb
