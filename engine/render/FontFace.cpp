/*
 * Opens a font through FreeType, measures its characters and paints them into pixel images. An
 * outline font is set to each requested size and gives one coverage byte per pixel; a bitmap
 * colour font stays at its largest strike, and its measures and RGBA pixels are scaled from there.
 * All the calls share one face, whose current size and glyph slot they overwrite, so calls on the
 * same FontFace must not overlap. ResampleRgba does the scaling of colour glyphs and spreads its
 * rows over the worker pool.
 */
#include "engine/render/FontFace.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/core/WorkerPool.h"

namespace pb {

struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  bool color = false;
  float strikePixels = 0.0f;  // ppem of the colour font's fixed strike
  // Starts at a value no real size equals, so the first SetSize reaches FreeType.
  float currentSize = -1.0f;

  // The stroker and the face were made from the library, so they go before it. The null tests let
  // Open return early with only part of this built.
  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  void SetSize(float pixelSize) {
    if (color || pixelSize == currentSize) return;
    // FreeType takes the size in 64ths of a point, and at 72 dpi a point is a pixel: 20.5 pixels
    // is passed as 1312.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72);
    currentSize = pixelSize;
  }
  // A glyph wanted at 32 pixels from a strike of 128 is scaled by 0.25. Outline glyphs are already
  // loaded at the right size.
  float Scale(float pixelSize) const { return color ? pixelSize / strikePixels : 1.0f; }
};

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string path) : impl_(std::move(impl)), path_(std::move(path)) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    if (error) *error = "FreeType could not start";
    return nullptr;
  }
  if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
    if (error) *error = "cannot open font " + path;
    return nullptr;
  }
  // A colour font without fixed strikes takes the other branch and is handled as an outline font.
  if (FT_HAS_COLOR(impl->face) && impl->face->num_fixed_sizes > 0) {
    // A bitmap colour font: pick its largest strike and scale from there.
    int best = 0;
    for (int i = 1; i < impl->face->num_fixed_sizes; ++i)
      if (impl->face->available_sizes[i].y_ppem > impl->face->available_sizes[best].y_ppem) best = i;
    FT_Select_Size(impl->face, best);
    impl->color = true;
    // y_ppem is in 64ths of a pixel. If it gives nothing, the strike's height, in whole pixels,
    // keeps Scale from dividing by zero.
    impl->strikePixels = static_cast<float>(impl->face->available_sizes[best].y_ppem) / 64.0f;
    if (impl->strikePixels <= 0.0f) impl->strikePixels = static_cast<float>(impl->face->available_sizes[best].height);
  } else {
    // If this fails the stroker stays null, and Render then paints the glyph without an outline.
    FT_Stroker_New(impl->library, &impl->stroker);
  }
  return std::unique_ptr<FontFace>(new FontFace(std::move(impl), path));
}

bool FontFace::isColor() const { return impl_->color; }

bool FontFace::HasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(impl_->face, codepoint) != 0; }

FontMetrics FontFace::Metrics(float pixelSize) {
  impl_->SetSize(pixelSize);
  const FT_Size_Metrics& m = impl_->face->size->metrics;
  float s = impl_->Scale(pixelSize);
  // FreeType's descender is negative below the baseline; it is negated so that the caller gets a
  // positive depth.
  return {static_cast<float>(m.ascender) / 64.0f * s, static_cast<float>(-m.descender) / 64.0f * s,
          static_cast<float>(m.height) / 64.0f * s};
}

float FontFace::Advance(char32_t codepoint, float pixelSize) {
  impl_->SetSize(pixelSize);
  FT_UInt index = FT_Get_Char_Index(impl_->face, codepoint);
  if (!index) return 0.0f;
  // These are the same load flags Render uses, so the measured advance agrees with that of the
  // painted glyph.
  FT_Int32 flags = impl_->color ? FT_LOAD_COLOR : (FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
  if (FT_Load_Glyph(impl_->face, index, flags) != 0) return 0.0f;
  return static_cast<float>(impl_->face->glyph->advance.x) / 64.0f * impl_->Scale(pixelSize);
}

float FontFace::Kerning(char32_t left, char32_t right, float pixelSize) {
  // Colour fonts report no kerning, so the result below needs no strike scale.
  if (impl_->color || !FT_HAS_KERNING(impl_->face)) return 0.0f;
  impl_->SetSize(pixelSize);
  FT_Vector k{};
  FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left), FT_Get_Char_Index(impl_->face, right),
                 FT_KERNING_DEFAULT, &k);
  return static_cast<float>(k.x) / 64.0f;
}

// On false, out may already be partly written and must not be used.
bool FontFace::Render(char32_t codepoint, float pixelSize, float outlineWidth, GlyphImage& out) {
  Impl& f = *impl_;
  FT_UInt index = FT_Get_Char_Index(f.face, codepoint);
  if (!index) return false;
  f.SetSize(pixelSize);
  if (f.color) {
    if (FT_Load_Glyph(f.face, index, FT_LOAD_COLOR) != 0) return false;
    FT_GlyphSlot g = f.face->glyph;
    if (g->format != FT_GLYPH_FORMAT_BITMAP) FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL);
    const FT_Bitmap& bm = g->bitmap;
    // A glyph that had to be rendered from an outline just above comes out as grey coverage, not
    // BGRA, and is refused here.
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA) return false;
    int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
    // BGRA premultiplied to RGBA straight.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(sw) * static_cast<size_t>(sh) * 4);
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) {
        // Rows are stepped by pitch, as a bitmap row may be longer than its pixels.
        const unsigned char* p = bm.buffer + y * bm.pitch + x * 4;
        std::uint8_t* q = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)) * 4];
        int a = p[3];
        // Divides the alpha back out, with a / 2 for rounding: colour 64 at alpha 128 becomes 128.
        // The cap holds colours larger than their alpha at 255, and zero alpha gives black.
        auto un = [a](int c) { return static_cast<std::uint8_t>(a ? std::min(255, (c * 255 + a / 2) / a) : 0); };
        q[0] = un(p[2]);
        q[1] = un(p[1]);
        q[2] = un(p[0]);
        q[3] = static_cast<std::uint8_t>(a);
      }
    float s = f.Scale(pixelSize);
    // At least one pixel each way, so a tiny glyph doesn't vanish; an empty bitmap becomes a
    // single transparent pixel.
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * s)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * s)));
    out.width = w;
    out.height = h;
    out.left = static_cast<int>(std::lround(static_cast<float>(g->bitmap_left) * s));
    out.top = static_cast<int>(std::lround(static_cast<float>(g->bitmap_top) * s));
    out.advance = static_cast<float>(g->advance.x) / 64.0f * s;
    out.color = true;
    out.pixels = (w == sw && h == sh) ? std::move(rgba) : ResampleRgba(rgba, sw, sh, w, h);
    return true;
  }

  if (FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
  FT_GlyphSlot slot = f.face->glyph;
  // Taken before any stroking, so an outlined glyph advances exactly as far as the plain one and
  // the two can be laid over each other.
  out.advance = static_cast<float>(slot->advance.x) / 64.0f;
  out.color = false;
  FT_Glyph glyph = nullptr;
  // Makes a separate copy of the glyph, which every path from here on must release.
  if (FT_Get_Glyph(slot, &glyph) != 0) return false;
  if (outlineWidth > 0.0f && f.stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    // The stroker's radius is in 64ths of a pixel: a width of 1.5 becomes 96.
    FT_Stroker_Set(f.stroker, static_cast<FT_Fixed>(std::lround(outlineWidth * 64.0f)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // The 0 picks the outer border, so the result is the whole letter grown by the width, not a
    // ring. The 1 frees the glyph it replaces.
    FT_Glyph_StrokeBorder(&glyph, f.stroker, 0, 1);
  }
  // On success the outline glyph is freed and replaced by the bitmap one; on failure it is still
  // held and is released below.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(glyph);
    return false;
  }
  auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bm = bg->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  // Read from the final bitmap, so the offsets include the growth from an outline.
  out.left = bg->left;
  out.top = bg->top;
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(bm.buffer + y * bm.pitch, out.width, &out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width)]);
  FT_Done_Glyph(glyph);
  return true;
}

// Averages in premultiplied colour, so the hidden colour of transparent texels does not bleed into
// edges: opaque white averaged with transparent black gives white at half alpha, not grey. A
// source of zero width or height gives a fully transparent image.
std::vector<std::uint8_t> ResampleRgba(const std::vector<std::uint8_t>& src, int sw, int sh, int w, int h) {
  std::vector<std::uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return out;
  float sx = static_cast<float>(sw) / static_cast<float>(w);
  float sy = static_cast<float>(sh) / static_cast<float>(h);
  // The source premultiplied once, rather than again for every destination pixel it falls under.
  std::vector<float> premultiplied(static_cast<size_t>(sw) * static_cast<size_t>(sh) * 4);
  for (size_t i = 0; i < premultiplied.size(); i += 4) {
    float a = src[i + 3] / 255.0f;
    premultiplied[i] = src[i] / 255.0f * a;
    premultiplied[i + 1] = src[i + 1] / 255.0f * a;
    premultiplied[i + 2] = src[i + 2] / 255.0f * a;
    premultiplied[i + 3] = a;
  }
  auto texel = [&](int x, int y) {
    // Clamping repeats the edge texels for the bilinear neighbours outside the image, and catches
    // a span that rounding pushed one past the end.
    x = std::clamp(x, 0, sw - 1);
    y = std::clamp(y, 0, sh - 1);
    return &premultiplied[(static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)) * 4];
  };
  // Shrinking: which source columns (rows) a destination column (row) covers, and by how much.
  struct Span {
    int first = 0, last = 0;  // [first, last)
    std::vector<float> weights;
  };
  // Going from 5 texels to 2, the scale is 2.5: the first span covers 0 to 3 with weights 1, 1 and
  // 0.5, the second 2 to 5 with 0.5, 1 and 1.
  auto spans = [](int count, float scale) {
    std::vector<Span> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      float p0 = static_cast<float>(i) * scale, p1 = p0 + scale;
      Span& s = out[static_cast<size_t>(i)];
      s.first = static_cast<int>(p0);
      s.last = static_cast<int>(std::ceil(p1));
      for (int t = s.first; t < s.last; ++t)
        s.weights.push_back(std::min(p1, static_cast<float>(t + 1)) - std::max(p0, static_cast<float>(t)));
    }
    return out;
  };
  // If either axis grows, both are done bilinearly.
  const bool shrinking = sx >= 1.0f && sy >= 1.0f;
  const std::vector<Span> columns = shrinking ? spans(w, sx) : std::vector<Span>();
  const std::vector<Span> rows = shrinking ? spans(h, sy) : std::vector<Span>();
  // Every destination row is worked out on its own, so the rows are shared out among the
  // program's workers (an emoji's two resamplings are most of painting it).
  auto resampleRows = [&](int firstRow, int endRow) {
    // Each call writes only its own rows of out and just reads the shared tables, so no locking is
    // needed.
    for (int y = firstRow; y < endRow; ++y)
      for (int x = 0; x < w; ++x) {
        float acc[4] = {0, 0, 0, 0};
        float weight = 0.0f;
        if (shrinking) {
          // Average every source texel under the destination pixel, weighting the partly
          // covered ones by their overlap.
          const Span& row = rows[static_cast<size_t>(y)];
          const Span& column = columns[static_cast<size_t>(x)];
          for (int ty = row.first; ty < row.last; ++ty) {
            float wy = row.weights[static_cast<size_t>(ty - row.first)];
            for (int tx = column.first; tx < column.last; ++tx) {
              float wx = column.weights[static_cast<size_t>(tx - column.first)];
              const float* pm = texel(tx, ty);
              for (int c = 0; c < 4; ++c) acc[c] += pm[c] * wx * wy;
              weight += wx * wy;
            }
          }
        } else {
          // Growing: bilinear.
          float fx = (static_cast<float>(x) + 0.5f) * sx - 0.5f, fy = (static_cast<float>(y) + 0.5f) * sy - 0.5f;
          // floor, not a plain cast, because fx can be negative. When doubling, x = 0 gives fx =
          // -0.25, so ix is -1 and ax 0.75, and both neighbours clamp to texel 0.
          int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
          float ax = fx - static_cast<float>(ix), ay = fy - static_cast<float>(iy);
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
              const float* pm = texel(ix + dx, iy + dy);
              float wgt = (dx ? ax : 1 - ax) * (dy ? ay : 1 - ay);
              for (int c = 0; c < 4; ++c) acc[c] += pm[c] * wgt;
              weight += wgt;
            }
        }
        std::uint8_t* q = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        // Dividing by the weight actually summed removes both the span's area and its rounding
        // error.
        float a = weight > 0 ? acc[3] / weight : 0.0f;
        for (int c = 0; c < 3; ++c) {
          // Takes the alpha out again; where almost none is left the colour is set to black rather
          // than divided by nearly zero.
          float v = a > 1e-6f ? acc[c] / weight / a : 0.0f;
          q[c] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        q[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
  };
  // The lambda refers to locals of this function, so every row has to be finished before ForRows
  // returns.
  WorkerPool::Shared().ForRows(w, h, resampleRows);
  return out;
}

}  // namespace pb
