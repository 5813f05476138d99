#include "content/art/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "content/art/ArtCache.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/FontFace.h"
#include "engine/render/Utf8.h"
#include "engine/render/art/EmojiSprite.h"
#include "engine/render/art/ProceduralTextures.h"

using pb::Color;

namespace {

// Straight-alpha RGBA in floats, rows bottom to top like a Texture.
struct Picture {
  int w = 0, h = 0;
  std::vector<float> px;
  Picture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height) * 4, 0.0f) {}
  float* at(int x, int y) { return &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]; }
  void Over(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    float* p = at(x, y);
    float outA = a + p[3] * (1 - a);
    for (int i = 0; i < 3; ++i) {
      float channel = i == 0 ? c.r : i == 1 ? c.g : c.b;
      p[i] = outA > 0 ? (channel * a + p[i] * p[3] * (1 - a)) / outA : 0.0f;
    }
    p[3] = outA;
  }
  std::shared_ptr<pb::Texture> ToTexture(const std::string& name) const {
    auto tex = pb::Texture::Make(name, w, h);
    pb::WorkerPool::Shared().ForRows(w, h, [&](int y0, int y1) {
      const size_t end = static_cast<size_t>(y1) * static_cast<size_t>(w) * 4;
      for (size_t i = static_cast<size_t>(y0) * static_cast<size_t>(w) * 4; i < end; ++i)
        tex->pixels[i] = static_cast<std::uint8_t>(std::lround(std::clamp(px[i], 0.0f, 1.0f) * 255.0f));
    });
    return tex;
  }
};

float SignedRoundedRect(float x, float y, float halfW, float halfH, float radius) {
  float qx = std::fabs(x) - (halfW - radius);
  float qy = std::fabs(y) - (halfH - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Writes a line of text into the picture, baseline at `baselineY` (pixels from the bottom),
// starting at `x`. With outlineWidth > 0 the grown glyphs are drawn in `outline` first.
void DrawText(Picture& picture, pb::FontFace& font, const std::u32string& text, float pixelSize, float x, float baselineY,
              Color fill, Color outline, float outlineWidth) {
  for (int pass = outlineWidth > 0 ? 0 : 1; pass < 2; ++pass) {
    float pen = x;
    char32_t previous = 0;
    for (char32_t cp : text) {
      if (previous) pen += font.Kerning(previous, cp, pixelSize);
      pb::GlyphImage glyph;
      if (font.Render(cp, pixelSize, pass == 0 ? outlineWidth : 0.0f, glyph)) {
        // The outline glyph is grown on every side; keep both passes on the same pen.
        int left = static_cast<int>(std::lround(pen)) + glyph.left;
        int top = static_cast<int>(std::lround(baselineY)) + glyph.top;
        for (int gy = 0; gy < glyph.height; ++gy)
          for (int gx = 0; gx < glyph.width; ++gx) {
            float coverage = glyph.pixels[static_cast<size_t>(gy * glyph.width + gx)] / 255.0f;
            picture.Over(left + gx, top - 1 - gy, pass == 0 ? outline : fill, coverage);
          }
      }
      pen += font.Advance(cp, pixelSize);
      previous = cp;
    }
  }
}

float TextWidth(pb::FontFace& font, const std::u32string& text, float pixelSize) {
  float width = 0.0f;
  char32_t previous = 0;
  for (char32_t cp : text) {
    if (previous) width += font.Kerning(previous, cp, pixelSize);
    width += font.Advance(cp, pixelSize);
    previous = cp;
  }
  return width;
}

// A small deterministic hash for texture noise (no shared random state).
float Hash(unsigned x, unsigned y, unsigned seed) {
  unsigned h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// One tap of the standee's rim: an offset within the rim's disc and how much of it counts
// (full inside, fading over the last half pixel).
struct RimTap {
  int dx, dy;
  float weight;
};

// The taps of a rim `rim` pixels wide, heaviest first; made once per width.
const std::vector<RimTap>& RimKernel(int rim) {
  // Never destroyed: a standee may be painted ahead on a worker while the program exits.
  static auto* lock = new std::mutex();
  static auto* kernels = new std::map<int, std::vector<RimTap>>();
  std::lock_guard<std::mutex> hold(*lock);
  auto [it, fresh] = kernels->try_emplace(rim);
  if (fresh) {
    for (int dy = -rim; dy <= rim; ++dy)
      for (int dx = -rim; dx <= rim; ++dx) {
        float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
        float weight = std::clamp(static_cast<float>(rim) + 0.5f - d, 0.0f, 1.0f);
        if (d > static_cast<float>(rim) + 0.5f || weight <= 0.0f) continue;
        it->second.push_back({dx, dy, weight});
      }
    std::stable_sort(it->second.begin(), it->second.end(),
                     [](const RimTap& a, const RimTap& b) { return a.weight > b.weight; });
  }
  return it->second;
}

// A colour as it goes into an art cache key: exact, so two colours never share a picture.
std::string ColorKey(Color c) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%a,%a,%a,%a|", c.r, c.g, c.b, c.a);
  return buf;
}

std::string IconKey(const std::string& utf8, const std::string& name, int size) {
  return "icon|" + utf8 + "|" + name + "|" + std::to_string(size);
}

}  // namespace

Color BoardArt::Darker(Color c, float amount) {
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

Color BoardArt::Lighter(Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

std::shared_ptr<pb::Sprite> BoardArt::Icon(pb::FontFace& emojiFont, const std::string& utf8, const std::string& name,
                                           int size) {
  return ArtCache::Made<pb::Sprite>(IconKey(utf8, name, size), [&] {
    return pb::EmojiSprite(emojiFont, pb::DecodeUtf8(utf8), name, size);
  });
}

std::shared_ptr<pb::Sprite> BoardArt::DrawnIcon(pb::FontFace& emojiFont, const std::string& utf8,
                                                const std::string& name, int size) {
  if (!ArtCache::Deferring()) return Icon(emojiFont, utf8, name, size);
  // An emoji picture is always size x size (a placeholder disc when the emoji is missing).
  const int side = std::max(1, size);
  return ArtCache::SpriteLater(IconKey(utf8, name, size), name, side, side, [utf8, name, size] {
    pb::FontFace* font = EmojiFontOfThisThread();
    return font ? pb::EmojiSprite(*font, pb::DecodeUtf8(utf8), name, size) : pb::EmojiSprite(utf8, name, size);
  });
}

namespace {

std::string StandeeKey(const std::string& utf8, const std::string& name, int size) {
  return "standee|" + utf8 + "|" + name + "|" + std::to_string(size);
}

std::shared_ptr<pb::Sprite> PaintStandee(pb::FontFace& emojiFont, const std::string& utf8, const std::string& name,
                                         int size) {
  const int rim = std::max(3, size / 22);
  const int inner = size - 2 * (rim + 2);
  auto emoji = pb::EmojiSprite(emojiFont, pb::DecodeUtf8(utf8), name, inner);
  const pb::Texture& src = *emoji->texture;
  Picture out(size, size);
  const int offset = (size - src.width) / 2;
  // The picture's alpha on a clear border `rim` wide, so the taps below need no bounds checks.
  const int padded = size + 2 * rim;
  std::vector<float> alpha(static_cast<size_t>(padded * padded), 0.0f);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      int px = x + offset + rim, py = y + offset + rim;
      if (px < 0 || py < 0 || px >= padded || py >= padded) continue;
      alpha[static_cast<size_t>(py * padded + px)] = src.GetPixel(x, y).a;
    }
  // The paper: the picture's shape grown by the rim (a disc of taps, weighted down over the
  // last half pixel), with a soft grey edge under it.
  // Each row is worked out on its own, so rows are shared out among the program's workers;
  // within a row the layers go on in the same order whatever the number of threads.
  const std::vector<RimTap>& taps = RimKernel(rim);
  std::vector<float> grown(static_cast<size_t>(size * size), 0.0f);
  pb::WorkerPool& pool = pb::WorkerPool::Shared();
  pool.ForRows(size, size, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < size; ++x) {
        const float* centre = &alpha[static_cast<size_t>((y + rim) * padded + x + rim)];
        float best = 0.0f;
        // Heaviest taps first: once one reaches the weight of the rest, none can do better.
        for (const RimTap& t : taps) {
          if (best >= t.weight) break;
          best = std::max(best, centre[t.dy * padded + t.dx] * t.weight);
        }
        grown[static_cast<size_t>(y * size + x)] = best;
      }
  });
  pool.ForRows(size, size, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      // A soft grey lip under the paper (the shape moved down two pixels) lifts it off the board.
      for (int x = 0; x < size; ++x) {
        float above = y + 2 < size ? grown[static_cast<size_t>((y + 2) * size + x)] : 0.0f;
        out.Over(x, y, {0.30f, 0.32f, 0.38f, 0.5f}, above);
      }
      for (int x = 0; x < size; ++x) out.Over(x, y, {0.985f, 0.98f, 0.97f, 1.0f}, grown[static_cast<size_t>(y * size + x)]);
      // The picture itself on top.
      const int sy = y - offset;
      if (sy < 0 || sy >= src.height) continue;
      for (int x = 0; x < src.width; ++x) {
        Color c = src.GetPixel(x, sy);
        out.Over(x + offset, y, {c.r, c.g, c.b, 1.0f}, c.a);
      }
    }
  });
  return pb::Sprite::FromTexture(name, out.ToTexture(name));
}

}  // namespace

std::shared_ptr<pb::Sprite> BoardArt::Standee(pb::FontFace& emojiFont, const std::string& utf8, const std::string& name,
                                              int size) {
  return ArtCache::Made<pb::Sprite>(StandeeKey(utf8, name, size), [&] { return PaintStandee(emojiFont, utf8, name, size); });
}

std::shared_ptr<pb::Sprite> BoardArt::DrawnStandee(pb::FontFace& emojiFont, const std::string& utf8,
                                                   const std::string& name, int size) {
  if (!ArtCache::Deferring()) return Standee(emojiFont, utf8, name, size);
  return ArtCache::SpriteLater(StandeeKey(utf8, name, size), name, size, size, [utf8, name, size] {
    pb::FontFace* font = EmojiFontOfThisThread();
    return font ? PaintStandee(*font, utf8, name, size) : nullptr;
  });
}

namespace {

// The face of the font file `path` for the calling thread, opened on its first use (null when
// it cannot be): faces are not shared between threads. The faces are kept in one list for the
// whole program rather than in each thread's storage: a thread's first object with a
// destructor there waits for the program loader, which is busy for tens of milliseconds while
// the GL driver loads, just when the workers paint the first scene's art. (A thread's faces
// stay when it ends; the program's threads last as long as it does.)
pb::FontFace* FaceOfThisThread(const char* path) {
  struct Faces {
    std::map<std::string, std::unique_ptr<pb::FontFace>> byPath;
  };
  thread_local Faces* mine = nullptr;
  if (!mine) {
    static std::mutex lock;
    static auto* every = new std::vector<std::unique_ptr<Faces>>();
    std::lock_guard<std::mutex> hold(lock);
    mine = every->emplace_back(std::make_unique<Faces>()).get();
  }
  auto [it, fresh] = mine->byPath.try_emplace(path);
  if (fresh) it->second = pb::FontFace::Open(path);
  return it->second.get();
}

pb::FontFace* SansBoldOfThisThread() { return FaceOfThisThread(pb::kSansBoldFontPath); }

}  // namespace

pb::FontFace* BoardArt::EmojiFontOfThisThread() { return FaceOfThisThread(pb::kEmojiFontPath); }

std::shared_ptr<pb::Texture> BoardArt::DieFaces() {
  return ArtCache::Made<pb::Texture>("die faces|128", [] { return pb::ProceduralTextures::DieAtlas(128); });
}

std::shared_ptr<pb::Sprite> BoardArt::DieFace(int value) {
  return ArtCache::Made<pb::Sprite>("die face|" + std::to_string(value) + "|128", [value] {
    return pb::Sprite::FromTexture("Die " + std::to_string(value), pb::ProceduralTextures::DieFace(value, 128));
  });
}

std::shared_ptr<pb::Sprite> BoardArt::Badge(const std::string& text, int height, Color fill, Color ink) {
  const std::string key = "badge|" + text + "|" + std::to_string(height) + "|" + ColorKey(fill) + ColorKey(ink);
  return ArtCache::Made<pb::Sprite>(key, [&] {
      pb::FontFace* font = SansBoldOfThisThread();
    const std::u32string letters = pb::DecodeUtf8(text);
    const float pixelSize = static_cast<float>(height) * 0.62f;
    const float textWidth = font ? TextWidth(*font, letters, pixelSize) : pixelSize * static_cast<float>(letters.size());
    const int width = std::max(height, static_cast<int>(std::ceil(textWidth + static_cast<float>(height) * 0.6f)));
    Picture out(width, height);
    const float halfW = static_cast<float>(width) * 0.5f, halfH = static_cast<float>(height) * 0.5f;
    const float border = std::max(2.0f, static_cast<float>(height) * 0.07f);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        float px = static_cast<float>(x) + 0.5f - halfW, py = static_cast<float>(y) + 0.5f - halfH;
        float d = SignedRoundedRect(px, py, halfW - 1.0f, halfH - 1.0f, halfH - 1.0f);
        out.Over(x, y, {0.12f, 0.13f, 0.18f, 1.0f}, std::clamp(0.5f - d, 0.0f, 1.0f));
        out.Over(x, y, fill, std::clamp(0.5f - (d + border), 0.0f, 1.0f));
      }
    if (font) {
      pb::FontMetrics m = font->Metrics(pixelSize);
      float baseline = halfH - (m.ascender - m.descender) * 0.5f + m.descender * 0.15f;
      DrawText(out, *font, letters, pixelSize, halfW - textWidth * 0.5f, baseline, ink, Color::clear(), 0.0f);
    }
    return pb::Sprite::FromTexture(text, out.ToTexture(text));
  });
}

std::shared_ptr<pb::Sprite> BoardArt::Lettering(const std::string& text, int height, Color fill, Color outline) {
  const std::string key = "lettering|" + text + "|" + std::to_string(height) + "|" + ColorKey(fill) + ColorKey(outline);
  return ArtCache::Made<pb::Sprite>(key, [&] {
      pb::FontFace* font = SansBoldOfThisThread();
    const std::u32string letters = pb::DecodeUtf8(text);
    const float pixelSize = static_cast<float>(height) * 0.7f;
    const float outlineWidth = static_cast<float>(height) * 0.06f;
    const float textWidth = font ? TextWidth(*font, letters, pixelSize) : pixelSize * static_cast<float>(letters.size());
    const int width = static_cast<int>(std::ceil(textWidth + outlineWidth * 4 + 4));
    Picture out(width, height);
    if (font) {
      pb::FontMetrics m = font->Metrics(pixelSize);
      float baseline = static_cast<float>(height) * 0.5f - (m.ascender - m.descender) * 0.5f + m.descender * 0.3f;
      DrawText(out, *font, letters, pixelSize, outlineWidth * 2 + 2, baseline, fill, outline, outlineWidth);
    }
    return pb::Sprite::FromTexture(text, out.ToTexture(text));
  });
}

std::shared_ptr<pb::Material> BoardArt::Lit(const std::string& name, Color color, float glossiness) {
  auto m = pb::Material::Make(name, color);
  m->SetFloat("_Glossiness", glossiness);
  return m;
}

std::shared_ptr<pb::Material> BoardArt::Textured(const std::string& name, std::shared_ptr<pb::Texture> texture,
                                                 Color tint, float glossiness) {
  auto m = Lit(name, tint, glossiness);
  m->mainTexture = std::move(texture);
  return m;
}

std::shared_ptr<pb::Material> BoardArt::Clear(const std::string& name, Color color, float glossiness) {
  auto m = Lit(name, color, glossiness);
  m->transparent = true;
  return m;
}

std::shared_ptr<pb::Material> BoardArt::BlobShadow() {
  auto m = pb::Material::Make("Blob shadow", {1, 1, 1, 0.45f});
  m->mainTexture = ArtCache::Made<pb::Texture>("blob shadow|64|0.7", [] { return pb::ProceduralTextures::BlobShadow(64, 0.7f); });
  m->transparent = true;
  m->unlit = true;
  return m;
}

namespace {

std::string TileFaceKey(int size, Color base, const std::shared_ptr<pb::Sprite>& icon, float iconScale) {
  // An icon is named by what it shows (its name, size and a hash of its pixels), never by its
  // address: the key must mean the same picture in the next run, which may find it on disk.
  std::uint64_t hash = 1469598103934665603ull;
  std::string iconKey = "none";
  if (icon && icon->texture) {
    for (std::uint8_t b : icon->texture->pixels) hash = (hash ^ b) * 1099511628211ull;
    iconKey = icon->name + "|" + std::to_string(icon->texture->width) + "x" + std::to_string(icon->texture->height) +
              "|" + std::to_string(hash);
  }
  char scale[32];
  std::snprintf(scale, sizeof scale, "|%a", iconScale);
  return "tile face|" + std::to_string(size) + "|" + ColorKey(base) + iconKey + scale;
}

}  // namespace

std::shared_ptr<pb::Texture> BoardArt::TileFace(int size, Color base, const std::shared_ptr<pb::Sprite>& icon,
                                                float iconScale) {
  return ArtCache::Made<pb::Texture>(TileFaceKey(size, base, icon, iconScale), [&] {
    return pb::ProceduralTextures::TileFace(size, base, icon.get(), iconScale);
  });
}

std::shared_ptr<pb::Texture> BoardArt::DrawnTileFace(int size, Color base) {
  constexpr float kNoIconScale = 0.55f;  // TileFace's own, which no face without an icon uses
  if (!ArtCache::Deferring()) return TileFace(size, base, nullptr, kNoIconScale);
  const std::string key = TileFaceKey(size, base, nullptr, kNoIconScale);
  if (std::shared_ptr<pb::Texture> kept = ArtCache::Find<pb::Texture>(key)) return kept;
  auto face = pb::Texture::Make("TileFace", size, size);
  ArtCache::Later([key, face, size, base] {
    ArtCache::MadeInto(key, face, [&] { return pb::ProceduralTextures::TileFace(size, base, nullptr, kNoIconScale); });
  });
  return face;
}

std::shared_ptr<pb::Texture> BoardArt::DrawnTileFace(pb::FontFace& emojiFont, int size, Color base,
                                                     const std::string& emoji, const std::string& iconName,
                                                     int iconSize, float iconScale) {
  std::shared_ptr<pb::Sprite> icon;
  if (!ArtCache::Deferring() || (icon = ArtCache::Find<pb::Sprite>(IconKey(emoji, iconName, iconSize))))
    return TileFace(size, base, icon ? icon : Icon(emojiFont, emoji, iconName, iconSize), iconScale);
  // The face's key names its icon's pixels, so both are worked out on the worker; the face
  // handed out is the one kept.
  auto face = pb::Texture::Make("TileFace", size, size);
  ArtCache::Later([face, size, base, emoji, iconName, iconSize, iconScale] {
    pb::FontFace* font = EmojiFontOfThisThread();
    std::shared_ptr<pb::Sprite> painted =
        font ? Icon(*font, emoji, iconName, iconSize) : ArtCache::Made<pb::Sprite>(IconKey(emoji, iconName, iconSize), [&] {
          return pb::EmojiSprite(emoji, iconName, iconSize);
        });
    ArtCache::MadeInto(TileFaceKey(size, base, painted, iconScale), face, [&] {
      return pb::ProceduralTextures::TileFace(size, base, painted.get(), iconScale);
    });
  });
  return face;
}

namespace {

std::string FloatKey(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%a|", value);
  return buf;
}

}  // namespace

std::shared_ptr<pb::Texture> BoardArt::Checker(int size, int cells, Color a, Color b) {
  const std::string key = "checker|" + std::to_string(size) + "|" + std::to_string(cells) + "|" + ColorKey(a) + ColorKey(b);
  return ArtCache::Made<pb::Texture>(key, [&] { return pb::ProceduralTextures::Checker(size, cells, a, b); });
}

std::shared_ptr<pb::Texture> BoardArt::RadialGradient(int size, Color inner, Color outer) {
  const std::string key = "radial gradient|" + std::to_string(size) + "|" + ColorKey(inner) + ColorKey(outer);
  return ArtCache::Made<pb::Texture>(key, [&] { return pb::ProceduralTextures::RadialGradient(size, inner, outer); });
}

std::shared_ptr<pb::Texture> BoardArt::VerticalGradient(int width, int height, Color bottom, Color top) {
  const std::string key =
      "vertical gradient|" + std::to_string(width) + "x" + std::to_string(height) + "|" + ColorKey(bottom) + ColorKey(top);
  return ArtCache::Made<pb::Texture>(key,
                                     [&] { return pb::ProceduralTextures::VerticalGradient(width, height, bottom, top); });
}

std::shared_ptr<pb::Sprite> BoardArt::RoundedPanel(const std::string& name, int width, int height, float radius,
                                                   Color fill, Color border, float borderWidth) {
  const std::string key = "rounded panel|" + name + "|" + std::to_string(width) + "x" + std::to_string(height) + "|" +
                          FloatKey(radius) + ColorKey(fill) + ColorKey(border) + FloatKey(borderWidth);
  return ArtCache::Made<pb::Sprite>(
      key, [&] { return pb::ProceduralTextures::RoundedPanel(name, width, height, radius, fill, border, borderWidth); });
}

std::shared_ptr<pb::Texture> BoardArt::WoodGrain(Color light, Color dark, int size) {
  const std::string key = "wood|" + ColorKey(light) + ColorKey(dark) + std::to_string(size);
  return ArtCache::Made<pb::Texture>(key, [&] {
    auto tex = pb::Texture::Make("Wood grain", size, size);
    pb::WorkerPool::Shared().ForRows(size, size, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < size; ++x) {
          float u = static_cast<float>(x) / static_cast<float>(size);
          float v = static_cast<float>(y) / static_cast<float>(size);
          // Rings along v, wobbling with u; planks every quarter.
          float ring = 0.5f + 0.5f * std::sin((v * 9.0f + 0.35f * std::sin(u * 6.2831853f * 2.0f)) * 6.2831853f);
          float grain = 0.15f * Hash(static_cast<unsigned>(x), static_cast<unsigned>(y / 3), 11u);
          float plank = std::fmod(v * 4.0f, 1.0f) < 0.03f ? 0.6f : 0.0f;
          float t = std::clamp(ring * 0.55f + grain + plank, 0.0f, 1.0f);
          tex->SetPixel(x, y, Color::Lerp(light, dark, t));
        }
    });
    tex->repeat = true;
    return tex;
  });
}

std::shared_ptr<pb::Texture> BoardArt::Speckled(Color base, Color speck, int size, unsigned seed) {
  const std::string key =
      "speckled|" + ColorKey(base) + ColorKey(speck) + std::to_string(size) + "|" + std::to_string(seed);
  return ArtCache::Made<pb::Texture>(key, [&] {
    auto tex = pb::Texture::Make("Speckles", size, size);
    pb::WorkerPool::Shared().ForRows(size, size, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < size; ++x) {
          float n = Hash(static_cast<unsigned>(x), static_cast<unsigned>(y), seed);
          float soft = 0.5f * (Hash(static_cast<unsigned>(x / 8), static_cast<unsigned>(y / 8), seed + 3) +
                               Hash(static_cast<unsigned>(x / 8 + 1), static_cast<unsigned>(y / 8), seed + 3));
          Color c = Color::Lerp(base, Lighter(base, 0.12f), soft);
          if (n > 0.93f) c = Color::Lerp(c, speck, 0.6f);
          tex->SetPixel(x, y, c);
        }
    });
    tex->repeat = true;
    return tex;
  });
}
