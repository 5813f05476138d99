#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/UIDrawList.h"

namespace pb {

class FontFace;

// One glyph to draw: a rectangle in layout space (pixels, x right, y up, origin at the
// bottom-left of the text's rectangle) and its slot in one of the two atlases.
struct GlyphQuad {
  Vector2 min;
  Vector2 max;
  Vector2 uvMin;
  Vector2 uvMax;
  bool color = false;    // from the colour (emoji) atlas, else the coverage atlas
  bool outline = false;  // part of the outline drawn under the glyphs
};

struct TextStyle {
  float fontSize = 24.0f;  // pixels per em
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float outlineWidth = 0.0f;  // pixels; 0: none
  // Positions land on whole pixels (for text drawn unrotated and unscaled).
  bool snapToPixels = true;
};

// Lays out and rasterizes interface text on the CPU with FreeType: DejaVu Sans (regular and
// bold) for letters, Noto Color Emoji for emoji, each glyph rasterized once per size into an
// atlas. Lines break at '\n' and wrap at spaces to the rectangle's width (a word longer
// than a line is broken between letters). Text may overflow the rectangle vertically.
// Works headless (measuring needs no GPU); the renderer uploads the atlases.
class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Appends the quads of `text` laid out in a rectangle of `rectSize`. When an atlas
  // fills up both are cleared, the text is laid out again, and earlier quads of this frame
  // are stale: `atlasReset` tells the caller to rebuild them.
  void Layout(const std::string& text, const TextStyle& style, Vector2 rectSize, std::vector<GlyphQuad>& out,
              bool* atlasReset = nullptr);
  // Width of the widest line and height of the block, wrapped at `wrapWidth` (0: no wrap).
  Vector2 Measure(const std::string& text, float fontSize, bool bold = false, float wrapWidth = 0.0f);

  const GlyphAtlas& coverageAtlas() const { return coverage_; }
  const GlyphAtlas& colorAtlas() const { return color_; }
  GlyphAtlas& coverageAtlas() { return coverage_; }
  GlyphAtlas& colorAtlas() { return color_; }
  // False when the letter fonts could not be opened (nothing is drawn then).
  bool fontsLoaded();

 private:
  struct Glyph {
    bool valid = false;
    bool color = false;
    int x = 0, y = 0, width = 0, height = 0;  // atlas slot
    int left = 0, top = 0;
    float advance = 0.0f;
  };
  struct Shaped {
    char32_t codepoint;
    int face;  // 0 regular, 1 bold, 2 emoji
    float advance;
    float kerning;  // with the previous glyph of the line
  };
  struct Line {
    size_t begin, end;  // into the shaped run
    float width;
  };
  FontFace* Face(int face);
  float SizeFor(int face, float fontSize) const;
  float AdvanceOf(int face, char32_t cp, float pixelSize);
  const Glyph* GetGlyph(int face, char32_t cp, float pixelSize, float outline, bool& full);
  void Shape(const std::u32string& text, float fontSize, bool bold, std::vector<Shaped>& out);
  void Wrap(const std::vector<Shaped>& shaped, float wrapWidth, std::vector<Line>& lines) const;

  std::unique_ptr<FontFace> faces_[3];
  bool tried_[3] = {false, false, false};
  GlyphAtlas coverage_;
  GlyphAtlas color_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> advances_;  // survives atlas resets
};

}  // namespace pb
