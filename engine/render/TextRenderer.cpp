/*
 * Turns UTF-8 text into textured quads placed in a rectangle whose y grows upwards. Layout decodes
 * the text, Shape picks a face and an advance for each shown character, Wrap cuts the result into
 * lines, and GetGlyph rasterizes into one of two atlases what is not cached yet. Measure stops
 * after Wrap and so leaves the atlases alone. Faces, advances and glyphs stay cached between
 * calls; when an atlas fills, glyphs and atlases are emptied together and quads laid out before
 * that no longer match them.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontFace.h"
#include "engine/render/Utf8.h"

namespace pb {

namespace {

// These index faces_, tried_ and the path list, and fill the top two bits of the cache keys, so
// there is room for values 0 to 3.
constexpr int kRegular = 0, kBold = 1, kEmoji = 2;
// Emoji are drawn a little smaller than the em so that their box (wider than a letter's)
// sits on the line like a capital.
constexpr float kEmojiScale = 0.92f;

// These go to the emoji face even when the letter face has a glyph for them. Other characters get
// there through a following U+FE0F or when the letter face lacks them.
bool IsEmojiCodepoint(char32_t cp) {
  return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || cp == 0x2B50 || cp == 0x2B55 ||
         cp == 0x2B1B || cp == 0x2B1C || cp == 0x231A || cp == 0x231B || cp == 0x23F0 || cp == 0x23F3;
}
bool IsJoinerOrSelector(char32_t cp) {
  return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || (cp >= 0x1F3FB && cp <= 0x1F3FF);
}

}  // namespace

// Letters fill the coverage atlas (the menu's labels some 660 of its 1,024 rows). Colour glyphs
// are only the emoji written inside labels, the pictures being sprites of their own: no scene
// used more than 35 rows of a 1,024-square atlas, and software GL clears the whole texture it
// is given (4 MB at that size, 1 MB at this one). Should one ever fill, both are emptied and
// the labels laid out again.
TextRenderer::TextRenderer() : coverage_(1024, 1024, 1), color_(512, 512, 4) {}
TextRenderer::~TextRenderer() = default;

FontFace* TextRenderer::Face(int face) {
  // Marked before opening, so a font that fails to open is not tried again at every glyph; callers
  // get null from then on.
  if (!tried_[face]) {
    tried_[face] = true;
    const char* paths[3] = {kSansFontPath, kSansBoldFontPath, kEmojiFontPath};
    faces_[face] = FontFace::Open(paths[face]);
  }
  return faces_[face].get();
}

bool TextRenderer::fontsLoaded() { return Face(kRegular) != nullptr; }

float TextRenderer::SizeFor(int face, float fontSize) const {
  return face == kEmoji ? std::round(fontSize * kEmojiScale) : std::round(fontSize);
}

float TextRenderer::AdvanceOf(int face, char32_t cp, float pixelSize) {
  // The clamp keeps the size within the 12 bits it has in the key, from bit 40 up to 51. Beyond
  // that it would run into the bits GetGlyph uses for the outline.
  int size = std::clamp(static_cast<int>(pixelSize), 1, 4095);
  std::uint64_t key = (static_cast<std::uint64_t>(face) << 62) | (static_cast<std::uint64_t>(size) << 40) |
                      static_cast<std::uint64_t>(cp);
  auto it = advances_.find(key);
  if (it != advances_.end()) return it->second;
  FontFace* f = Face(face);
  float advance = f ? f->Advance(cp, static_cast<float>(size)) : 0.0f;
  advances_.emplace(key, advance);
  return advance;
}

const TextRenderer::Glyph* TextRenderer::GetGlyph(int face, char32_t cp, float pixelSize, float outline, bool& full) {
  // Outlines are kept in quarter pixels so that close widths share a glyph: 1.3 becomes 5
  // quarters, drawn as 1.25. The limit of 255 fits the key's 8 bits.
  int outlineQuarter = std::clamp(static_cast<int>(std::lround(outline * 4.0f)), 0, 255);
  int size = std::clamp(static_cast<int>(pixelSize), 1, 4095);
  std::uint64_t key = (static_cast<std::uint64_t>(face) << 62) | (static_cast<std::uint64_t>(outlineQuarter) << 52) |
                      (static_cast<std::uint64_t>(size) << 40) | static_cast<std::uint64_t>(cp);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  Glyph g;
  FontFace* f = Face(face);
  GlyphImage image;
  if (f && f->Render(cp, static_cast<float>(size), face == kEmoji ? 0.0f : static_cast<float>(outlineQuarter) / 4.0f, image)) {
    g.color = image.color;
    g.left = image.left;
    g.top = image.top;
    g.advance = image.advance;
    g.width = image.width;
    g.height = image.height;
    g.valid = true;
    if (image.width > 0 && image.height > 0) {
      GlyphAtlas& atlas = image.color ? color_ : coverage_;
      if (!atlas.Insert(image.width, image.height, image.pixels.data(), g.x, g.y)) {
        // Nothing is cached on this path, so the glyph is rendered again once the caller has
        // emptied the atlases.
        full = true;
        return nullptr;
      }
    }
  }
  // A glyph that could not be rendered is cached too, with valid left false, so it is not
  // attempted at every use.
  return &glyphs_.emplace(key, g).first->second;
}

void TextRenderer::Shape(const std::u32string& text, float fontSize, bool bold, std::vector<Shaped>& out) {
  int letters = bold && Face(kBold) ? kBold : kRegular;
  FontFace* letterFace = Face(letters);
  FontFace* emojiFace = Face(kEmoji);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp == '\r') continue;
    if (IsJoinerOrSelector(cp)) {
      // Past a joiner the rest of the sequence would need the font's ligatures: skip it.
      if (cp == 0x200D && i + 1 < text.size()) ++i;
      continue;
    }
    bool wantsEmoji = IsEmojiCodepoint(cp) || (i + 1 < text.size() && text[i + 1] == 0xFE0F);
    int face = letters;
    if (cp != '\n' && emojiFace && emojiFace->HasGlyph(cp) &&
        (wantsEmoji || !letterFace || !letterFace->HasGlyph(cp)))
      face = kEmoji;
    Shaped s{cp, face, 0.0f, 0.0f};
    if (cp != '\n') {
      FontFace* f = Face(face);
      s.advance = AdvanceOf(face, cp, SizeFor(face, fontSize));
      // Kerning is stored on the right-hand glyph of a pair, so Wrap and Layout can leave it out
      // for the first glyph of a line.
      if (!out.empty() && out.back().face == face && face != kEmoji && f)
        s.kerning = f->Kerning(out.back().codepoint, cp, SizeFor(face, fontSize));
    }
    out.push_back(s);
  }
}

void TextRenderer::Wrap(const std::vector<Shaped>& shaped, float wrapWidth, std::vector<Line>& lines) const {
  size_t lineStart = 0;
  // The <= gives a text that ends in a newline its last, empty line: "a\n" yields the ranges {0,
  // 1} and {2, 2}. An empty list yields one empty line.
  while (lineStart <= shaped.size()) {
    float width = 0.0f;
    size_t i = lineStart;
    size_t lastSpace = SIZE_MAX;  // index of the last space that fitted on this line
    float widthAtSpace = 0.0f;
    bool ended = false;
    for (; i < shaped.size(); ++i) {
      const Shaped& s = shaped[i];
      if (s.codepoint == '\n') {
        lines.push_back({lineStart, i, width});
        lineStart = i + 1;
        ended = true;
        break;
      }
      float next = width + (i > lineStart ? s.kerning : 0.0f) + s.advance;
      // The test on i keeps at least one glyph on a line, so the loop moves on even when the width
      // is tiny. With advances of 10 and a width of 50, "aaa bbb" breaks at the second b (60): the
      // line ends at the space with width 30, and the next starts at the first b. Spaces
      // themselves may overhang.
      if (wrapWidth > 0.0f && next > wrapWidth + 0.01f && i > lineStart && s.codepoint != ' ') {
        if (lastSpace != SIZE_MAX) {
          lines.push_back({lineStart, lastSpace, widthAtSpace});
          lineStart = lastSpace + 1;
        } else {
          lines.push_back({lineStart, i, width});  // a word longer than the line
          lineStart = i;
        }
        ended = true;
        break;
      }
      if (s.codepoint == ' ') {
        lastSpace = i;
        widthAtSpace = width;
      }
      width = next;
    }
    if (!ended) {
      lines.push_back({lineStart, shaped.size(), width});
      return;
    }
    if (lineStart == shaped.size() && shaped.back().codepoint != '\n') return;
  }
}

void TextRenderer::Layout(const std::string& text, const TextStyle& style, Vector2 rectSize, std::vector<GlyphQuad>& out,
                          bool* atlasReset) {
  if (atlasReset) *atlasReset = false;
  if (text.empty() || !fontsLoaded()) return;
  const size_t firstQuad = out.size();
  std::u32string codepoints = DecodeUtf8(text);
  std::vector<Shaped> shaped;
  Shape(codepoints, style.fontSize, style.bold, shaped);
  std::vector<Line> lines;
  Wrap(shaped, rectSize.x, lines);
  if (lines.empty()) return;

  int letters = style.bold && Face(kBold) ? kBold : kRegular;
  FontMetrics m = Face(letters)->Metrics(SizeFor(letters, style.fontSize));
  float blockHeight = static_cast<float>(lines.size() - 1) * m.lineHeight + m.ascender + m.descender;
  int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  // With height 100, ascender 20, descender 5, line height 30 and two lines, the block is 55 high.
  // The first baseline is then 80 for upper, 57.5 for middle and 35 for lower, which puts the last
  // lower baseline at 5.
  float firstBaseline = row == 0 ? rectSize.y - m.ascender
                        : row == 1 ? rectSize.y * 0.5f + blockHeight * 0.5f - m.ascender
                                   : m.descender + static_cast<float>(lines.size() - 1) * m.lineHeight;
  auto snap = [&](float v) { return style.snapToPixels ? std::round(v) : v; };

  // Outline quads are written before the fill quads, so that drawing them in order puts the
  // letters on top.
  for (int pass = style.outlineWidth > 0.0f ? 0 : 1; pass < 2; ++pass) {
    bool outlinePass = pass == 0;
    for (size_t l = 0; l < lines.size(); ++l) {
      const Line& line = lines[l];
      // Trailing spaces do not count when aligning.
      float width = line.width;
      for (size_t k = line.end; k > line.begin && shaped[k - 1].codepoint == ' '; --k) width -= shaped[k - 1].advance;
      float pen = column == 0 ? 0.0f : column == 1 ? (rectSize.x - width) * 0.5f : rectSize.x - width;
      pen = snap(pen);
      float baseline = snap(firstBaseline - static_cast<float>(l) * m.lineHeight);
      for (size_t k = line.begin; k < line.end; ++k) {
        const Shaped& s = shaped[k];
        if (k > line.begin) pen += s.kerning;
        if (s.codepoint != ' ' && !(outlinePass && s.face == kEmoji)) {
          bool full = false;
          const Glyph* g = GetGlyph(s.face, s.codepoint, SizeFor(s.face, style.fontSize),
                                    outlinePass ? style.outlineWidth : 0.0f, full);
          if (full) {
            // Start over with empty atlases; whatever this frame already laid out is stale.
            coverage_.Clear();
            color_.Clear();
            glyphs_.clear();
            out.resize(firstQuad);
            if (atlasReset) *atlasReset = true;
            // Passing null keeps the flag set above, which the inner call would otherwise reset to
            // false. Quads before firstQuad stay in out but are stale, so the caller has to lay
            // those labels out again.
            Layout(text, style, rectSize, out, nullptr);
            return;
          }
          if (g && g->valid && g->width > 0) {
            const GlyphAtlas& atlas = g->color ? color_ : coverage_;
            // The rounding applies to the drawn position and not to pen, so fractions of advances
            // add up along the line without rounding errors.
            float x0 = snap(pen) + static_cast<float>(g->left);
            float y1 = baseline + static_cast<float>(g->top);
            // Emoji sit a little lower than their bitmaps say, centred on the letters' height.
            if (s.face == kEmoji) y1 -= std::round(m.descender * 0.35f);
            GlyphQuad q;
            q.min = {x0, y1 - static_cast<float>(g->height)};
            q.max = {x0 + static_cast<float>(g->width), y1};
            q.uvMin = {static_cast<float>(g->x) / static_cast<float>(atlas.width()),
                       static_cast<float>(g->y) / static_cast<float>(atlas.height())};
            q.uvMax = {static_cast<float>(g->x + g->width) / static_cast<float>(atlas.width()),
                       static_cast<float>(g->y + g->height) / static_cast<float>(atlas.height())};
            q.color = g->color;
            q.outline = outlinePass;
            out.push_back(q);
          }
        }
        pen += s.advance;
      }
    }
  }
}

// Goes through the same Shape and Wrap as Layout, so both break lines alike for the same width.
// Spaces at the very end of the text count here, while Layout leaves them out when aligning.
Vector2 TextRenderer::Measure(const std::string& text, float fontSize, bool bold, float wrapWidth) {
  if (text.empty() || !fontsLoaded()) return {};
  std::vector<Shaped> shaped;
  Shape(DecodeUtf8(text), fontSize, bold, shaped);
  std::vector<Line> lines;
  Wrap(shaped, wrapWidth, lines);
  float widest = 0.0f;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  int letters = bold && Face(kBold) ? kBold : kRegular;
  FontMetrics m = Face(letters)->Metrics(SizeFor(letters, fontSize));
  return {widest, static_cast<float>(lines.size() - 1) * m.lineHeight + m.ascender + m.descender};
}

}  // namespace pb
