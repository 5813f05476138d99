#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SystemFonts.h"

namespace pb {

// The system fonts the game draws with (Debian's fonts-dejavu-core and fonts-noto-color-emoji),
// wherever the system keeps them (SystemFonts.h).
inline const char* const kSansFontPath = SystemFontPath(SystemFont::Sans);
inline const char* const kSansBoldFontPath = SystemFontPath(SystemFont::SansBold);
inline const char* const kEmojiFontPath = SystemFontPath(SystemFont::Emoji);

// One rasterized glyph. Rows run top to bottom.
struct GlyphImage {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen position to the image's left edge
  int top = 0;   // from the baseline up to the image's top edge
  float advance = 0.0f;
  bool color = false;  // RGBA with straight alpha; otherwise one coverage byte per pixel
  std::vector<std::uint8_t> pixels;
};

struct FontMetrics {
  float ascender = 0.0f;   // above the baseline
  float descender = 0.0f;  // below the baseline, positive
  float lineHeight = 0.0f;
};

// A font file opened with FreeType on the CPU: outline fonts render anti-aliased coverage,
// colour bitmap fonts (Noto Color Emoji) render their fixed strike scaled to the asked size.
// Each face owns its own FreeType instance, so faces are independent of each other and of
// any runtime. Not thread-safe; use one face from one thread.
class FontFace {
 public:
  // Null when the file cannot be opened; `error` says why.
  static std::unique_ptr<FontFace> Open(const std::string& path, std::string* error = nullptr);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  bool isColor() const;
  bool HasGlyph(char32_t codepoint) const;
  FontMetrics Metrics(float pixelSize);
  float Advance(char32_t codepoint, float pixelSize);
  float Kerning(char32_t left, char32_t right, float pixelSize);
  // Sizes are pixels per em. With `outlineWidth` > 0 the glyph grown by that many pixels
  // is rendered instead (drawn under the glyph it makes an outline). False when the font
  // has no such glyph (nothing is written).
  bool Render(char32_t codepoint, float pixelSize, float outlineWidth, GlyphImage& out);

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl, std::string path);
  std::unique_ptr<Impl> impl_;
  std::string path_;
};

// Scales a straight-alpha RGBA image (rows top to bottom) with area averaging in
// premultiplied space, so edges keep their colour and no dark fringes appear.
std::vector<std::uint8_t> ResampleRgba(const std::vector<std::uint8_t>& source, int sourceWidth, int sourceHeight,
                                       int width, int height);

}  // namespace pb
