// Art made in code: emoji sprites, die faces, panels, palettes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/render/art/EmojiSprite.h"
#include "engine/render/art/PlayerColours.h"
#include "engine/render/art/ProceduralTextures.h"

namespace pb {
namespace {

// Counts nearly opaque pixels whose strongest and weakest channels differ by more than 0.4. Greys
// have a spread of 0 and never count, while (0.9, 0.5, 0.2) has 0.7 and does; a picture drawn in
// one grey tone would score nothing.
int SaturatedPixels(const Texture& t) {
  int n = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      Color c = t.GetPixel(x, y);
      if (c.a > 0.9f && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.4f) ++n;
    }
  return n;
}

TEST(EmojiSprites, CarryTheirNameAndAColourPicture) {
  auto fox = EmojiSprite(U"\U0001F98A", "Fox", 96);
  ASSERT_TRUE(fox && fox->texture);
  EXPECT_EQ(fox->name, "Fox");
  EXPECT_EQ(fox->texture->width, 96);
  EXPECT_EQ(fox->texture->height, 96);
  EXPECT_EQ(fox->rect, (Rect{0, 0, 96, 96}));
  // A fifth of the 9216 pixels, that is more than 1843, must be strongly coloured.
  EXPECT_GT(SaturatedPixels(*fox->texture), 96 * 96 / 5);
  // Transparent around the picture, as a sprite on a panel needs.
  EXPECT_LT(fox->texture->GetPixel(0, 0).a, 0.05f);
}

TEST(EmojiSprites, Utf8AndSelectorsGiveTheSamePicture) {
  auto a = EmojiSprite(U"\u2B50", "Star", 48);
  auto b = EmojiSprite("\xE2\xAD\x90\xEF\xB8\x8F", "Star", 48);  // with U+FE0F
  EXPECT_EQ(a->texture->pixels, b->texture->pixels);
}

TEST(EmojiSprites, AMissingGlyphStillGivesANamedPicture) {
  // U+E000 lies in the private use area, where Unicode assigns no character, so a font is not
  // expected to have a picture for it.
  auto s = EmojiSprite(U"\uE000", "Nobody", 32);
  ASSERT_TRUE(s && s->texture);
  EXPECT_EQ(s->name, "Nobody");
  EXPECT_GT(s->texture->GetPixel(16, 16).a, 0.9f);
}

TEST(EmojiSprites, BaseCodepointSkipsSelectorsAndJoinedParts) {
  // The first codepoint decides: a variation selector, parts attached by a zero-width joiner and a
  // skin tone are all passed over. Empty text gives 0.
  EXPECT_EQ(EmojiBaseCodepoint(U"\u2764\uFE0F"), U'\u2764');
  EXPECT_EQ(EmojiBaseCodepoint(U"\U0001F469\u200D\U0001F680"), U'\U0001F469');
  EXPECT_EQ(EmojiBaseCodepoint(U"\U0001F44D\U0001F3FD"), U'\U0001F44D');
  EXPECT_EQ(EmojiBaseCodepoint(U""), 0u);
}

// Dark blobs on a face, counted by flood fill.
int CountPips(const Texture& t) {
  std::vector<int> seen(static_cast<size_t>(t.width * t.height), 0);
  auto dark = [&](int x, int y) {
    Color c = t.GetPixel(x, y);
    return c.a > 0.5f && c.r + c.g + c.b < 1.2f;
  };
  int blobs = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // Reaching a dark pixel that no earlier fill has marked means a new blob; the fill below
      // then marks all of it, so it is counted once.
      if (seen[static_cast<size_t>(y * t.width + x)] || !dark(x, y)) continue;
      ++blobs;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[static_cast<size_t>(y * t.width + x)] = 1;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        // Only the four direct neighbours are followed, so blobs that touch at a corner alone
        // count as two.
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& o : d) {
          int nx = px + o[0], ny = py + o[1];
          if (nx < 0 || ny < 0 || nx >= t.width || ny >= t.height) continue;
          size_t i = static_cast<size_t>(ny * t.width + nx);
          if (seen[i] || !dark(nx, ny)) continue;
          // Marked when pushed and not when popped, so a pixel with several dark neighbours enters
          // the stack only once.
          seen[i] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  return blobs;
}

TEST(DieFaces, ShowAsManyPipsAsTheirValue) {
  for (int value = 1; value <= 6; ++value) {
    auto face = ProceduralTextures::DieFace(value, 96);
    EXPECT_EQ(CountPips(*face), value) << "value " << value;
  }
}

TEST(DieFaces, AtlasCellsHoldTheirValue) {
  auto atlas = ProceduralTextures::DieAtlas(64);
  ASSERT_EQ(atlas->width, 256);
  ASSERT_EQ(atlas->height, 128);
  for (int value = 1; value <= 6; ++value) {
    // The cell is given in fractions of the atlas. At 256 by 128 pixels, a cell.x of 0.25 starts
    // at column 64, and each cell is 64 pixels square.
    Rect cell = ProceduralTextures::DieAtlasCell(value);
    auto face = Texture::Make("cell", 64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        face->SetPixel(x, y, atlas->GetPixel(static_cast<int>(cell.x * 256) + x, static_cast<int>(cell.y * 128) + y));
    EXPECT_EQ(CountPips(*face), value) << "value " << value;
  }
}

TEST(Panels, RoundedPanelHasClearCornersAFillAndANineSliceBorder) {
  Color fill{0.9f, 0.9f, 0.8f, 1}, border{0.2f, 0.3f, 0.9f, 1};
  auto panel = ProceduralTextures::RoundedPanel("Panel", 64, 48, 12, fill, border, 3);
  EXPECT_EQ(panel->name, "Panel");
  // 15 is the 12 of the corners plus the 3 of the edge line: the slices must hold both, or
  // stretching the panel would distort its corners.
  EXPECT_GE(panel->border, 15.0f);
  const Texture& t = *panel->texture;
  EXPECT_LT(t.GetPixel(0, 0).a, 0.05f);
  EXPECT_LT(t.GetPixel(63, 47).a, 0.05f);
  Color middle = t.GetPixel(32, 24);
  EXPECT_NEAR(middle.r, fill.r, 0.02f);
  Color edge = t.GetPixel(32, 1);
  // The fill's blue is 0.8 and the border's 0.9, so a tolerance of 0.05 still tells them apart.
  EXPECT_NEAR(edge.b, border.b, 0.05f);
}

TEST(Panels, BlobShadowFadesFromTheMiddle) {
  auto blob = ProceduralTextures::BlobShadow(64, 0.6f);
  // On a 64 pixel texture the samples lie at the middle, halfway out and on the last column.
  float centre = blob->GetPixel(32, 32).a, halfway = blob->GetPixel(48, 32).a, rim = blob->GetPixel(63, 32).a;
  EXPECT_GT(centre, 0.9f);
  EXPECT_LT(halfway, centre);
  EXPECT_LT(rim, 0.05f);
}

TEST(Palettes, SixPlayersGetSixDistinctColours) {
  std::set<std::tuple<float, float, float>> seen;
  for (int i = 0; i < 6; ++i) {
    Color c = PlayerColours::Get(i);
    seen.insert({c.r, c.g, c.b});
  }
  // A set drops equal entries, so it reaches 6 only if no two players share a colour.
  EXPECT_EQ(seen.size(), 6u);
  // An index below zero wraps round to the last colour.
  EXPECT_EQ(PlayerColours::Get(-1), PlayerColours::Get(PlayerColours::kCount - 1));
}

}  // namespace
}  // namespace pb
