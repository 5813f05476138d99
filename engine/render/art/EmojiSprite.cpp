/*
 * Turns an emoji into a square sprite by rasterizing one glyph, scaling it to fit and copying it
 * into the middle of a texture. The overloads funnel into the one that takes an open font: UTF-8
 * text is decoded first, then the font is opened for that single call. When the font, a base code
 * point or a visible glyph is lacking, the result is a grey disc instead.
 */
#include "engine/render/art/EmojiSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontFace.h"
#include "engine/render/Utf8.h"

namespace pb {

namespace {

std::shared_ptr<Sprite> Placeholder(std::string name, int size) {
  auto tex = Texture::Make(name, size, size);
  float r = static_cast<float>(size) * 0.42f;
  float c = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
      // Coverage falls from 1 to 0 across the one pixel centred on the radius, which smooths the
      // disc's edge.
      float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      tex->SetPixel(x, y, {0.62f, 0.64f, 0.68f, a});
    }
  return Sprite::FromTexture(std::move(name), std::move(tex));
}

}  // namespace

// Returns at the first base it meets, so later code points never matter: 1F469 200D 1F680 gives
// 1F469.
char32_t EmojiBaseCodepoint(const std::u32string& codepoints) {
  for (char32_t cp : codepoints) {
    if (cp == 0x200D) return 0;                    // a joiner before any base
    if (cp == 0xFE0F || cp == 0xFE0E) continue;    // presentation selectors
    if (cp >= 0x1F3FB && cp <= 0x1F3FF) continue;  // skin-tone modifiers on their own
    return cp;
  }
  return 0;
}

std::shared_ptr<Sprite> EmojiSprite(FontFace& font, const std::u32string& codepoints, std::string name, int size) {
  size = std::max(1, size);
  char32_t cp = EmojiBaseCodepoint(codepoints);
  GlyphImage glyph;
  // Render near the target size straight away; the fit below then only trims a little.
  if (!cp || !font.Render(cp, static_cast<float>(size), 0.0f, glyph) || glyph.width <= 0 || glyph.height <= 0)
    return Placeholder(std::move(name), size);
  // The smaller ratio keeps the aspect and fits both sides. A 136 x 128 glyph at size 128 gets
  // 0.941, so it becomes 128 x 120.
  float fit = std::min(static_cast<float>(size) / static_cast<float>(glyph.width),
                       static_cast<float>(size) / static_cast<float>(glyph.height));
  int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(glyph.width) * fit)));
  int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(glyph.height) * fit)));
  std::vector<std::uint8_t> pixels =
      (w == glyph.width && h == glyph.height) ? glyph.pixels : ResampleRgba(glyph.pixels, glyph.width, glyph.height, w, h);
  auto tex = Texture::Make(name, size, size);
  int ox = (size - w) / 2, oy = (size - h) / 2;
  // With h 120 and size 128, oy is 4, so glyph row 0 lands in texture row 123 and row 119 in row
  // 4.
  for (int y = 0; y < h; ++y) {
    // Glyph rows run top down, texture rows bottom up.
    int ty = size - 1 - (oy + y);
    std::copy_n(&pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 4], static_cast<size_t>(w) * 4,
                &tex->pixels[(static_cast<size_t>(ty) * static_cast<size_t>(size) + static_cast<size_t>(ox)) * 4]);
  }
  return Sprite::FromTexture(std::move(name), std::move(tex));
}

std::shared_ptr<Sprite> EmojiSprite(const std::u32string& codepoints, std::string name, int size) {
  std::unique_ptr<FontFace> font = FontFace::Open(kEmojiFontPath);
  // Placeholder does not clamp its size, so this early exit has to.
  if (!font) return Placeholder(std::move(name), std::max(1, size));
  return EmojiSprite(*font, codepoints, std::move(name), size);
}

std::shared_ptr<Sprite> EmojiSprite(const std::string& utf8, std::string name, int size) {
  return EmojiSprite(DecodeUtf8(utf8), std::move(name), size);
}

}  // namespace pb
