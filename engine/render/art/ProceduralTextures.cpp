#include "engine/render/art/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/math/Vector2.h"

namespace pb {

namespace {

// Premultiplied RGBA floats, row 0 at the bottom like Texture. Each step works out every
// pixel on its own, so the rows of a step are shared out among the program's workers; the
// steps follow one another as written, so a pixel sees them in the same order as ever.
class Canvas {
 public:
  Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f) {}

  void Fill(Color c) {
    WorkerPool::Shared().ForRows(w_, h_, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w_; ++x) Over(x, y, c, 1.0f);
    });
  }
  // `c` over the pixel, weighted by coverage.
  void Over(int x, int y, Color c, float coverage) {
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    float* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
  }
  // Paints every pixel with the colour and coverage that `shade` gives for its centre.
  template <class F>
  void Paint(F&& shade) {
    Paint(Rect{0, 0, static_cast<float>(w_), static_cast<float>(h_)}, std::forward<F>(shade));
  }
  // The same within `bounds` only (shapes much smaller than the canvas).
  template <class F>
  void Paint(Rect bounds, F&& shade) {
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.x))), y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
    int x1 = std::min(w_, static_cast<int>(std::ceil(bounds.x + bounds.width)));
    int y1 = std::min(h_, static_cast<int>(std::ceil(bounds.y + bounds.height)));
    if (x1 <= x0 || y1 <= y0) return;
    WorkerPool::Shared().ForRows(x1 - x0, y1 - y0, [&](int first, int end) {
      for (int y = y0 + first; y < y0 + end; ++y)
        for (int x = x0; x < x1; ++x) {
          Color c;
          float coverage = shade(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, c);
          Over(x, y, c, coverage);
        }
    });
  }
  void Blit(const Texture& src, Rect dst) {
    // Area-ish sampling: bilinear at the destination pixel's centre, good for scale >= 0.5.
    const int y0 = std::max(0, static_cast<int>(dst.y)), y1 = std::min(h_, static_cast<int>(std::ceil(dst.y + dst.height)));
    const int x0 = std::max(0, static_cast<int>(dst.x)), x1 = std::min(w_, static_cast<int>(std::ceil(dst.x + dst.width)));
    if (x1 <= x0 || y1 <= y0) return;
    WorkerPool::Shared().ForRows(x1 - x0, y1 - y0, [&](int first, int end) {
      for (int y = y0 + first; y < y0 + end; ++y)
        for (int x = x0; x < x1; ++x) {
          float u = (static_cast<float>(x) + 0.5f - dst.x) / dst.width * static_cast<float>(src.width) - 0.5f;
          float v = (static_cast<float>(y) + 0.5f - dst.y) / dst.height * static_cast<float>(src.height) - 0.5f;
          int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
          float fu = u - static_cast<float>(iu), fv = v - static_cast<float>(iv);
          float acc[4] = {0, 0, 0, 0};
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
              Color c = src.GetPixel(std::clamp(iu + dx, 0, src.width - 1), std::clamp(iv + dy, 0, src.height - 1));
              float wgt = (dx ? fu : 1 - fu) * (dy ? fv : 1 - fv);
              acc[0] += c.r * c.a * wgt;
              acc[1] += c.g * c.a * wgt;
              acc[2] += c.b * c.a * wgt;
              acc[3] += c.a * wgt;
            }
          if (acc[3] <= 1e-5f) continue;
          Over(x, y, {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], 1.0f}, acc[3]);
        }
    });
  }
  std::shared_ptr<Texture> ToTexture(std::string name) const {
    auto t = Texture::Make(std::move(name), w_, h_);
    WorkerPool::Shared().ForRows(w_, h_, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w_; ++x) {
          const float* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
          float a = p[3];
          t->SetPixel(x, y, a > 1e-6f ? Color{p[0] / a, p[1] / a, p[2] / a, a} : Color::clear());
        }
    });
    return t;
  }

 private:
  int w_, h_;
  std::vector<float> px_;
};

// Signed distance to a rounded rectangle centred at c (negative inside).
float RoundedRectDistance(Vector2 p, Vector2 c, Vector2 half, float radius) {
  radius = std::min({radius, half.x, half.y});
  float qx = std::fabs(p.x - c.x) - (half.x - radius);
  float qy = std::fabs(p.y - c.y) - (half.y - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

Color Mix(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
Color Lighten(Color c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }
Color Darken(Color c, float t) { return Mix(c, Color{0, 0, 0, c.a}, t); }

void DrawPips(Canvas& canvas, int value, float x0, float y0, float size, Color pip) {
  // Pip centres on a 3 x 3 grid (0..2 in x and y), per value: value v has v of them. A
  // constant with nothing to destroy, since faces may still be painted on a worker while the
  // program's statics go at its exit.
  struct Pip {
    int x, y;
  };
  static constexpr Pip kLayouts[7][6] = {
      {},
      {{1, 1}},
      {{0, 2}, {2, 0}},
      {{0, 2}, {1, 1}, {2, 0}},
      {{0, 0}, {0, 2}, {2, 0}, {2, 2}},
      {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}},
      {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}},
  };
  value = std::clamp(value, 1, 6);
  float radius = size * (value == 1 ? 0.115f : 0.092f);
  for (int i = 0; i < value; ++i) {
    const int gx = kLayouts[value][i].x, gy = kLayouts[value][i].y;
    Vector2 c{x0 + size * (0.25f + 0.25f * static_cast<float>(gx)), y0 + size * (0.25f + 0.25f * static_cast<float>(gy))};
    canvas.Paint(Rect{c.x - radius - 1, c.y - radius - 1, 2 * radius + 2, 2 * radius + 2}, [&](Vector2 p, Color& out) {
      float d = Vector2::Distance(p, c) - radius;
      // A slightly darker lower rim reads as a dimple.
      float below = std::clamp((c.y - p.y) / radius, 0.0f, 1.0f);
      out = Mix(Lighten(pip, 0.12f), Darken(pip, 0.35f), below * 0.6f);
      out.a = 1.0f;
      return Coverage(d);
    });
  }
}

void DrawDieFace(Canvas& canvas, int value, float x0, float y0, float size, Color face, Color pip) {
  Vector2 c{x0 + size * 0.5f, y0 + size * 0.5f};
  canvas.Paint(Rect{x0, y0, size, size}, [&](Vector2 p, Color& out) {
    // The face colour with a faint darkening towards its rim, where the die's bevel starts.
    float d = RoundedRectDistance(p, c, {size * 0.5f, size * 0.5f}, size * 0.2f);
    float rim = std::clamp(1.0f + d / (size * 0.18f), 0.0f, 1.0f);
    out = Darken(face, 0.10f * rim);
    return 1.0f;
  });
  DrawPips(canvas, value, x0, y0, size, pip);
}

}  // namespace

std::shared_ptr<Texture> ProceduralTextures::DieFace(int value, int size, Color face, Color pip) {
  // On its own (the thrown value on screen) the face is a rounded tile with a darker edge, so
  // it reads as a die against any background rather than as a white square.
  Canvas canvas(size, size);
  const float s = static_cast<float>(size);
  const Vector2 c{s * 0.5f, s * 0.5f};
  const float half = s * 0.5f - 1.0f;
  const float edgeWidth = s * 0.04f;
  const Color edge = Mix(face, pip, 0.45f);
  canvas.Paint(Rect{0, 0, s, s}, [&](Vector2 p, Color& out) {
    float d = RoundedRectDistance(p, c, {half, half}, s * 0.2f);
    float rim = std::clamp(1.0f + d / (s * 0.18f), 0.0f, 1.0f);
    float onEdge = std::clamp(0.5f + d + edgeWidth, 0.0f, 1.0f);
    out = Mix(Darken(face, 0.10f * rim), edge, onEdge);
    out.a = 1.0f;
    return Coverage(d);
  });
  DrawPips(canvas, value, 0, 0, s, pip);
  return canvas.ToTexture("DieFace" + std::to_string(std::clamp(value, 1, 6)));
}

std::shared_ptr<Texture> ProceduralTextures::DieAtlas(int faceSize, Color face, Color pip) {
  // Four columns, the last one plain: a power-of-two width samples on the same fast path as
  // every other texture on software GL.
  Canvas canvas(faceSize * 4, faceSize * 2);
  canvas.Fill(face);
  for (int v = 1; v <= 6; ++v) {
    Rect cell = DieAtlasCell(v);
    DrawDieFace(canvas, v, cell.x * static_cast<float>(faceSize * 4), cell.y * static_cast<float>(faceSize * 2),
                static_cast<float>(faceSize), face, pip);
  }
  auto t = canvas.ToTexture("DieAtlas");
  return t;
}

Rect ProceduralTextures::DieAtlasCell(int value) {
  int i = std::clamp(value, 1, 6) - 1;
  return {static_cast<float>(i % 3) / 4.0f, static_cast<float>(i / 3) / 2.0f, 0.25f, 0.5f};
}

std::shared_ptr<Texture> ProceduralTextures::TileFace(int size, Color base, const Sprite* icon, float iconScale) {
  Canvas canvas(size, size);
  float s = static_cast<float>(size);
  Vector2 c{s * 0.5f, s * 0.5f};
  canvas.Fill(base);
  // A lighter field with a soft inner edge, like a slightly domed tile.
  canvas.Paint([&](Vector2 p, Color& out) {
    float d = Vector2::Distance(p, c) - s * 0.36f;
    out = Lighten(base, 0.22f);
    float edge = std::clamp(-d / (s * 0.06f), 0.0f, 1.0f);
    return edge;
  });
  canvas.Paint([&](Vector2 p, Color& out) {
    float d = std::fabs(Vector2::Distance(p, c) - s * 0.36f) - s * 0.008f;
    out = Darken(base, 0.12f);
    return Coverage(d) * 0.7f;
  });
  if (icon && icon->texture && icon->texture->width > 0) {
    float side = s * iconScale;
    float aspect = icon->rect.height > 0 ? icon->rect.width / icon->rect.height : 1.0f;
    float w = aspect >= 1 ? side : side * aspect, h = aspect >= 1 ? side / aspect : side;
    canvas.Blit(*icon->texture, {c.x - w * 0.5f, c.y - h * 0.5f, w, h});
  }
  return canvas.ToTexture("TileFace");
}

std::shared_ptr<Sprite> ProceduralTextures::RoundedPanel(std::string name, int width, int height, float radius, Color fill,
                                                         Color border, float borderWidth) {
  Canvas canvas(width, height);
  Vector2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  canvas.Paint([&](Vector2 p, Color& out) {
    float d = RoundedRectDistance(p, half, half, radius);
    bool hasBorder = borderWidth > 0.0f && border.a > 0.0f;
    if (!hasBorder) {
      out = fill;
      return Coverage(d);
    }
    // Border band blends into the fill over one pixel.
    float inner = std::clamp(0.5f - (d + borderWidth), 0.0f, 1.0f);
    out = Mix(border, fill, inner);
    return Coverage(d);
  });
  auto sprite = Sprite::FromTexture(name, canvas.ToTexture(name));
  sprite->border = std::ceil(radius + borderWidth + 1.0f);
  return sprite;
}

std::shared_ptr<Texture> ProceduralTextures::BlobShadow(int size, float softness) {
  Canvas canvas(size, size);
  float s = static_cast<float>(size);
  Vector2 c{s * 0.5f, s * 0.5f};
  float hard = std::clamp(1.0f - softness, 0.0f, 1.0f);
  canvas.Paint([&](Vector2 p, Color& out) {
    float r = Vector2::Distance(p, c) / (s * 0.5f);
    out = {0, 0, 0, 1};
    if (r >= 1.0f) return 0.0f;
    float t = std::clamp((r - hard) / std::max(1e-4f, 1.0f - hard), 0.0f, 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
  });
  return canvas.ToTexture("BlobShadow");
}

std::shared_ptr<Texture> ProceduralTextures::VerticalGradient(int width, int height, Color bottom, Color top) {
  Canvas canvas(width, height);
  canvas.Paint([&](Vector2 p, Color& out) {
    out = Mix(bottom, top, height > 1 ? (p.y - 0.5f) / static_cast<float>(height - 1) : 0.5f);
    return 1.0f;
  });
  return canvas.ToTexture("VerticalGradient");
}

std::shared_ptr<Texture> ProceduralTextures::RadialGradient(int size, Color inner, Color outer) {
  Canvas canvas(size, size);
  float s = static_cast<float>(size);
  canvas.Paint([&](Vector2 p, Color& out) {
    float r = std::clamp(Vector2::Distance(p, {s * 0.5f, s * 0.5f}) / (s * 0.5f), 0.0f, 1.0f);
    out = Mix(inner, outer, r);
    return 1.0f;
  });
  return canvas.ToTexture("RadialGradient");
}

std::shared_ptr<Texture> ProceduralTextures::SoftDot(int size) {
  Canvas canvas(size, size);
  float s = static_cast<float>(size);
  canvas.Paint([&](Vector2 p, Color& out) {
    float r = Vector2::Distance(p, {s * 0.5f, s * 0.5f}) / (s * 0.5f);
    out = Color::white();
    float t = std::clamp(r, 0.0f, 1.0f);
    return (1.0f - t * t) * (1.0f - t * t);
  });
  return canvas.ToTexture("SoftDot");
}

std::shared_ptr<Texture> ProceduralTextures::Checker(int size, int cells, Color a, Color b) {
  Canvas canvas(size, size);
  float cell = static_cast<float>(size) / static_cast<float>(std::max(1, cells));
  canvas.Paint([&](Vector2 p, Color& out) {
    int cx = static_cast<int>(p.x / cell), cy = static_cast<int>(p.y / cell);
    out = ((cx + cy) % 2) ? b : a;
    return 1.0f;
  });
  auto t = canvas.ToTexture("Checker");
  t->repeat = true;
  return t;
}

}  // namespace pb
