/*
 * Draws soft-edged shapes on a grid of float RGBA pixels and turns the result into 8-bit textures.
 * Each shape gives Fill a bounding box and a function from a pixel's centre to its coverage, found
 * from a signed distance to the edge; Fill runs it over the clipped box on the worker pool, and
 * Blend lays the colour over what is there. Colours are stored unmultiplied by alpha. DieCut reads
 * a finished picture into a new canvas, and CopyTo is the step that rounds to bytes.
 */
#include "content/art/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/WorkerPool.h"
#include "engine/math/Mathf.h"

using pb::Color;
using pb::Vector2;

namespace {

// Coverage of a pixel whose centre is `distance` pixels outside an edge (negative: inside).
float EdgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Positive degrees turn from x towards y: (1, 0) by 90 becomes (0, 1). The shapes pass the negated
// angle to bring a pixel into their own upright frame.
Vector2 Turn(Vector2 p, float degrees) {
  const float radians = degrees * pb::Mathf::Deg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 4, 0.0f) {}

void PixelCanvas::Clear(Color colour) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = colour.r;
    pixels_[i + 1] = colour.g;
    pixels_[i + 2] = colour.b;
    pixels_[i + 3] = colour.a;
  }
}

void PixelCanvas::Blend(int x, int y, Color colour, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  float* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  // The share of the old pixel that still shows. Dividing by the new alpha keeps the stored colour
  // unmultiplied: white at 0.5 over black at 0.5 gives alpha 0.75 and a grey of 0.5 / 0.75, about
  // 0.67.
  const float under = p[3] * (1.0f - a);
  const float out = a + under;
  const float channels[3] = {colour.r, colour.g, colour.b};
  for (int i = 0; i < 3; ++i) p[i] = out > 0.0f ? (channels[i] * a + p[i] * under) / out : 0.0f;
  p[3] = out;
}

Color PixelCanvas::Pixel(int x, int y) const {
  // Outside counts as empty, which lets DieCut probe past the border without a check of its own.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const float* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

template <class F>
void PixelCanvas::Fill(float x0, float y0, float x1, float y1, Color colour, F coverage) {
  // One pixel more on every side leaves room for the soft edge. For a shape wholly off the canvas
  // the limits cross, and nothing is drawn.
  const int left = std::max(0, static_cast<int>(std::floor(x0 - 1.0f)));
  const int bottom = std::max(0, static_cast<int>(std::floor(y0 - 1.0f)));
  const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1 + 1.0f)));
  const int top = std::min(height_ - 1, static_cast<int>(std::ceil(y1 + 1.0f)));
  if (right < left || top < bottom) return;
  // Pixels on their own: large shapes share their rows out among the program's workers.
  pb::WorkerPool::Shared().ForRows(right - left + 1, top - bottom + 1, [&](int first, int end) {
    // Rows come as a half-open range counted from `bottom`. The coverage function may run on
    // several threads at once, so it must only read what it captures.
    for (int y = bottom + first; y < bottom + end; ++y)
      for (int x = left; x <= right; ++x) {
        const float c = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        if (c > 0.0f) Blend(x, y, colour, c);
      }
  });
}

void PixelCanvas::Disc(Vector2 centre, float radius, Color colour) {
  Fill(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, colour, [&](float x, float y) {
    return EdgeCoverage(std::hypot(x - centre.x, y - centre.y) - radius);
  });
}

void PixelCanvas::Ellipse(Vector2 centre, Vector2 radii, float degrees, Color colour) {
  const float reach = std::max(radii.x, radii.y);
  Fill(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, colour, [&](float x, float y) {
    const Vector2 p = Turn({x - centre.x, y - centre.y}, -degrees);
    // The distance to an ellipse, to first order: its implicit value over its gradient.
    const float k0 = std::hypot(p.x / radii.x, p.y / radii.y);
    const float k1 = std::hypot(p.x / (radii.x * radii.x), p.y / (radii.y * radii.y));
    // k1 is zero at the centre and would be a divisor, so that pixel is simply full. With radii 4
    // and 2, the point (5, 0) gives k0 = 1.25, k1 = 0.3125 and a distance of 1, exact on the axes
    // and an estimate between them.
    if (k1 <= 0.0f) return 1.0f;
    return EdgeCoverage(k0 * (k0 - 1.0f) / k1);
  });
}

void PixelCanvas::Capsule(Vector2 a, Vector2 b, float radius, Color colour) {
  const Vector2 ab{b.x - a.x, b.y - a.y};
  const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
  Fill(std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
       std::max(a.y, b.y) + radius, colour, [&](float x, float y) {
         const Vector2 ap{x - a.x, y - a.y};
         // The nearest point of the segment as a fraction, clamped to its ends, which makes the
         // round caps. When a and b coincide t stays 0 and the capsule becomes a disc.
         const float t = lengthSquared > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f) : 0.0f;
         return EdgeCoverage(std::hypot(ap.x - ab.x * t, ap.y - ab.y * t) - radius);
       });
}

void PixelCanvas::RoundedBox(Vector2 centre, Vector2 halfSize, float cornerRadius, float degrees, Color colour) {
  const float reach = std::hypot(halfSize.x, halfSize.y);
  // A radius above the shorter half side would make the inner box negative: with half sizes 10 and
  // 4, a radius of 6 is cut to 4 and the box becomes a pill.
  const float r = std::min({cornerRadius, halfSize.x, halfSize.y});
  Fill(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, colour, [&](float x, float y) {
    const Vector2 p = Turn({x - centre.x, y - centre.y}, -degrees);
    const float qx = std::fabs(p.x) - (halfSize.x - r);
    const float qy = std::fabs(p.y) - (halfSize.y - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return EdgeCoverage(outside + std::min(std::max(qx, qy), 0.0f) - r);
  });
}

void PixelCanvas::Triangle(Vector2 a, Vector2 b, Vector2 c, Color colour) {
  // Wound anticlockwise, every edge has the inside on its left.
  if (Cross({b.x - a.x, b.y - a.y}, {c.x - a.x, c.y - a.y}) < 0.0f) std::swap(b, c);
  const Vector2 corners[3] = {a, b, c};
  Fill(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}),
       colour, [&](float x, float y) {
         float distance = -1e9f;
         for (int i = 0; i < 3; ++i) {
           const Vector2 from = corners[i], to = corners[(i + 1) % 3];
           const Vector2 edge{to.x - from.x, to.y - from.y};
           const float length = std::hypot(edge.x, edge.y);
           if (length <= 0.0f) continue;
           // Cross is positive on the inside, so the sign is turned, and the largest value
           // decides: with corners (0, 0), (4, 0), (0, 4) the point (1, 1) gets -1, -1.41 and -1,
           // so it lies 1 inside.
           distance = std::max(distance, -Cross(edge, {x - from.x, y - from.y}) / length);
         }
         return EdgeCoverage(distance);
       });
}

void PixelCanvas::Stamp(const pb::Texture& picture, int x, int y, float alpha) {
  for (int py = 0; py < picture.height; ++py)
    for (int px = 0; px < picture.width; ++px) {
      Color c = picture.GetPixel(px, py);
      Blend(x + px, y + py, {c.r, c.g, c.b, 1.0f}, c.a * alpha);
    }
}

PixelCanvas PixelCanvas::DieCut(float rim) const {
  // Same size as the source, so the picture needs an empty margin of at least the rim, or the
  // paper is cut off at the border.
  PixelCanvas out(width_, height_);
  const int reach = static_cast<int>(std::ceil(rim));
  // The paper: the picture's shape grown by the rim.
  // The disc of taps (row by row, as they are tried) and their weights, worked out once.
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  std::vector<std::size_t> rowEnds;  // where each tap row ends in `taps`
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
      if (d > rim + 0.5f) continue;
      // Full weight up to half a pixel inside the rim, none half a pixel beyond it: with a rim of
      // 3, the tap at (3, 0) weighs 0.5 and (2, 2) about 0.67.
      taps.push_back({dx, dy, std::clamp(rim + 0.5f - d, 0.0f, 1.0f)});
    }
    rowEnds.push_back(taps.size());
  }
  std::vector<float> paper(static_cast<std::size_t>(width_ * height_), 0.0f);
  // Pixels on their own: the rows are shared out among the program's workers, and within a
  // row the layers go on in the same order whatever the number of threads.
  pb::WorkerPool& pool = pb::WorkerPool::Shared();
  pool.ForRows(width_, height_, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < width_; ++x) {
        float best = 0.0f;
        std::size_t tap = 0;
        // The strongest weighted alpha wins. Once it reaches 1 no later tap is needed, so the
        // search stops at the end of that tap row.
        for (std::size_t row = 0; row < rowEnds.size() && best < 1.0f; ++row)
          for (; tap < rowEnds[row]; ++tap) {
            const Tap& t = taps[tap];
            best = std::max(best, Pixel(x + t.dx, y + t.dy).a * t.weight);
          }
        paper[static_cast<std::size_t>(y * width_ + x)] = best;
      }
  });
  // A pass of its own, since the lip reads the paper two rows up, which may belong to another
  // worker's share. Lip, paper and picture go on in that order, each over the one before.
  pool.ForRows(width_, height_, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      // A soft grey lip under the paper, two pixels lower, lifts the sticker off what it is on.
      for (int x = 0; x < width_; ++x) {
        const float above = y + 2 < height_ ? paper[static_cast<std::size_t>((y + 2) * width_ + x)] : 0.0f;
        out.Blend(x, y, {0.25f, 0.27f, 0.33f, 0.45f}, above);
      }
      for (int x = 0; x < width_; ++x)
        out.Blend(x, y, {0.99f, 0.99f, 0.98f, 1.0f}, paper[static_cast<std::size_t>(y * width_ + x)]);
      for (int x = 0; x < width_; ++x) {
        Color c = Pixel(x, y);
        out.Blend(x, y, {c.r, c.g, c.b, 1.0f}, c.a);
      }
    }
  });
  return out;
}

void PixelCanvas::CopyTo(pb::Texture& target) const {
  // A target of another size is left as it was, with its version unchanged, and the caller is not
  // told.
  if (target.width != width_ || target.height != height_) return;
  target.pixels.resize(pixels_.size());
  // Rounded by adding a half before truncating: this runs for every pixel of every video frame.
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    target.pixels[i] = static_cast<std::uint8_t>(std::clamp(pixels_[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  ++target.version;
}

std::shared_ptr<pb::Texture> PixelCanvas::ToTexture(const std::string& name) const {
  // Made at the canvas's own size, so the size check in CopyTo passes.
  auto texture = pb::Texture::Make(name, width_, height_);
  CopyTo(*texture);
  return texture;
}
