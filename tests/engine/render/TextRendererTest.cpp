// Text layout and rasterization on the CPU (no GPU needed).
#include <gtest/gtest.h>

#include "tests/support/SkipUnlessCi.h"

#include <algorithm>

#include "engine/render/TextRenderer.h"
#include "engine/render/Utf8.h"

namespace pb {
namespace {

// The corners start inside out so that the first quad sets both. With no quads counted they stay
// that way, min at 1e9 and max at -1e9.
struct Box {
  Vector2 min{1e9f, 1e9f};
  Vector2 max{-1e9f, -1e9f};
};

// Measures either the fill quads or the outline quads, not the two together, so an outline can't
// widen the extent of the letters it surrounds.
Box Extent(const std::vector<GlyphQuad>& quads, bool outline = false) {
  Box b;
  for (const GlyphQuad& q : quads) {
    if (q.outline != outline) continue;
    b.min = {std::min(b.min.x, q.min.x), std::min(b.min.y, q.min.y)};
    b.max = {std::max(b.max.x, q.max.x), std::max(b.max.y, q.max.y)};
  }
  return b;
}

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!text.fontsLoaded()) PB_SKIP_UNLESS_CI("DejaVu Sans is not installed");
  }
  // The quads go to a fresh vector each time, but the renderer is the fixture's own, so glyphs
  // laid out earlier in a test already sit in its atlas.
  std::vector<GlyphQuad> Lay(const std::string& s, TextAnchor anchor, Vector2 rect, float size = 24) {
    TextStyle style;
    style.fontSize = size;
    style.alignment = anchor;
    std::vector<GlyphQuad> out;
    text.Layout(s, style, rect, out);
    return out;
  }
  TextRenderer text;
};

// The expected edges show the axes: y grows upward from the rectangle's lower left corner, so the
// top row ends near y = 200 and the bottom row starts near 0.
TEST_F(TextLayout, AlignmentPlacesTheTextInItsRectangle) {
  const Vector2 rect{400, 200};
  struct Case {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
  } cases[] = {{TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
               {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
               {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    Box b = Extent(Lay("Hello", c.anchor, rect));
    // The centre is that of the quads' extent rather than of the line, which is one reason these
    // checks allow a few units of slack.
    float cx = (b.min.x + b.max.x) * 0.5f, cy = (b.min.y + b.max.y) * 0.5f;
    SCOPED_TRACE(static_cast<int>(c.anchor));
    if (c.column == 0) {
      EXPECT_NEAR(b.min.x, 0, 4);
    }
    if (c.column == 1) {
      EXPECT_NEAR(cx, rect.x / 2, 3);
    }
    if (c.column == 2) {
      EXPECT_NEAR(b.max.x, rect.x, 4);
    }
    if (c.row == 0) {
      EXPECT_NEAR(b.max.y, rect.y, 8);
    }
    if (c.row == 1) {
      EXPECT_NEAR(cy, rect.y / 2, 5);
    }
    if (c.row == 2) {
      EXPECT_NEAR(b.min.y, 0, 8);
    }
    // Whatever the anchor, the text may stick out sideways by no more than one unit.
    EXPECT_GE(b.min.x, -1.0f);
    EXPECT_LE(b.max.x, rect.x + 1.0f);
  }
}

// The same sentence is laid out twice, once in a width it can't fill and once in 180. The first
// gives the height of a single line to compare with.
TEST_F(TextLayout, LongTextWrapsAtSpacesToTheWidth) {
  std::string s = "the quick brown fox jumps over the lazy dog again and again";
  std::vector<GlyphQuad> one = Lay(s, TextAnchor::UpperLeft, {2000, 400});
  std::vector<GlyphQuad> wrapped = Lay(s, TextAnchor::UpperLeft, {180, 400});
  Box b1 = Extent(one), b2 = Extent(wrapped);
  EXPECT_LE(b2.max.x, 181.0f);
  // More than three times the height of one line can only come from text that runs over several
  // lines, so a layout that merely squeezed or cut the text would fail.
  EXPECT_GT(b2.max.y - b2.min.y, 3.0f * (b1.max.y - b1.min.y));
  EXPECT_EQ(one.size(), wrapped.size());  // the same glyphs, only moved
}

// There is no space to wrap at, so the width of 60 can be kept only by breaking inside the word.
TEST_F(TextLayout, AWordLongerThanTheLineBreaksBetweenLetters) {
  Box b = Extent(Lay("Supercalifragilistic", TextAnchor::UpperLeft, {60, 400}));
  EXPECT_LE(b.max.x, 61.0f);
}

TEST_F(TextLayout, NewlinesStartNewLines) {
  Box single = Extent(Lay("Ab", TextAnchor::UpperLeft, {400, 400}));
  Box three = Extent(Lay("Ab\nAb\nAb", TextAnchor::UpperLeft, {400, 400}));
  // The widest of three equal lines is as wide as one of them, so the newline itself adds no width
  // and each line starts again at the left.
  EXPECT_NEAR(three.max.x, single.max.x, 0.5f);
  EXPECT_GT(three.max.y - three.min.y, 2.5f * (single.max.y - single.min.y));
}

TEST_F(TextLayout, EmojiComeFromTheColourAtlas) {
  std::vector<GlyphQuad> quads = Lay("Go \xF0\x9F\x8E\xB2!", TextAnchor::MiddleLeft, {300, 60});
  // The die is four bytes of UTF-8 but one character, so it must give exactly one quad from the
  // colour atlas. The space gives no quad: five characters, four quads.
  int colour = static_cast<int>(std::count_if(quads.begin(), quads.end(), [](const GlyphQuad& q) { return q.color; }));
  EXPECT_EQ(colour, 1);
  EXPECT_EQ(quads.size(), 4u);  // G, o, die, !
}

// With an outline each letter gives two quads, so "Win" gives six: 0 to 2 outline, 3 to 5 fill.
// The order matters when they are drawn one after the other, since the fill has to cover the inner
// part of its outline.
TEST_F(TextLayout, OutlineQuadsComeFirstAndReachFurther) {
  TextStyle style;
  style.fontSize = 32;
  style.outlineWidth = 3;
  std::vector<GlyphQuad> quads;
  text.Layout("Win", style, {300, 80}, quads);
  ASSERT_EQ(quads.size(), 6u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(quads[i].outline);
  for (size_t i = 3; i < 6; ++i) EXPECT_FALSE(quads[i].outline);
  Box outline = Extent(quads, true), fill = Extent(quads, false);
  // Only half of the outline width of 3 is demanded on each side, which leaves room for rounding
  // to whole pixels.
  EXPECT_LT(outline.min.x, fill.min.x - 1.5f);
  EXPECT_GT(outline.max.y, fill.max.y + 1.5f);
}

TEST_F(TextLayout, MeasureGrowsWithTextSizeAndWeight) {
  Vector2 small = text.Measure("Player 1", 20);
  Vector2 large = text.Measure("Player 1", 40);
  Vector2 bold = text.Measure("Player 1", 20, true);
  // Doubling the size should double the width, give or take a tenth of the small width; exact
  // equality isn't asked for because glyph widths may be rounded at each size.
  EXPECT_NEAR(large.x, 2 * small.x, small.x * 0.1f);
  EXPECT_GT(large.y, 1.8f * small.y);
  EXPECT_GT(bold.x, small.x);
  EXPECT_EQ(text.Measure("", 20).x, 0.0f);
}

TEST_F(TextLayout, AFullAtlasIsClearedAndTheTextStillComesOutWhole) {
  // Big glyphs in many sizes fill the coverage atlas; the layout that overflows it starts
  // over with an empty atlas and must still give every glyph, pointing at real pixels.
  bool reset = false;
  std::vector<GlyphQuad> quads;
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // Each size needs its own 52 glyphs, so the atlas fills from pass to pass. The quads are cleared
  // every time, and the loop stops at the first reset, leaving just the layout that overflowed.
  for (int size = 90; size < 200 && !reset; size += 6) {
    quads.clear();
    TextStyle style;
    style.fontSize = static_cast<float>(size);
    style.alignment = TextAnchor::UpperLeft;
    text.Layout(alphabet, style, {0, 0}, quads, &reset);
  }
  // Fails if the sizes ran out, at 198, before the atlas was full, as the checks below would then
  // prove nothing.
  ASSERT_TRUE(reset);
  // One quad a letter: none lost at the reset, and none left twice from a layout begun before it.
  ASSERT_EQ(quads.size(), alphabet.size());
  const GlyphAtlas& atlas = text.coverageAtlas();
  for (const GlyphQuad& q : quads) {
    // Texture coordinates run from 0 to 1, so they are scaled to atlas pixels. The quad's middle
    // column is then walked from y0 to y1, and at least one pixel must be more than half covered;
    // a quad still pointing at its place before the reset could hit empty space.
    int x = static_cast<int>((q.uvMin.x + q.uvMax.x) * 0.5f * atlas.width());
    int y0 = static_cast<int>(q.uvMin.y * atlas.height()), y1 = static_cast<int>(q.uvMax.y * atlas.height());
    int inked = 0;
    for (int y = y0; y < y1; ++y) inked += atlas.pixels()[static_cast<size_t>(y) * atlas.width() + x] > 128;
    EXPECT_GT(inked, 0);
  }
}

// Each malformed byte becomes its own U+FFFD and decoding goes on with the next byte: the two
// bytes cut short give two, the three of the surrogate give three, and the z after \xFF survives.
TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"abc", U"abc"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xF0\x9F\x90\x99", U"\U0001F419"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},          // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"a\xFFz", U"a\uFFFDz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
  }
  // Encoding is checked on characters of two, four and one bytes, in that order.
  EXPECT_EQ(EncodeUtf8(U"\u00E9\U0001F419x"), "\xC3\xA9\xF0\x9F\x90\x99x");
}

}  // namespace
}  // namespace pb
