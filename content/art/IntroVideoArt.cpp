/*
 * Paints the intro film from the time alone: DrawFrame fills a whole RGBA picture for one moment
 * in seconds, and Clip hands that function to the video clip. A frame is built back to front, from
 * sky through the ring of tiles and the die to the flash, so the order of the steps decides what
 * covers what. Nothing is kept between frames. Rows run from the bottom of the picture up, so a
 * larger y is higher.
 */
#include "content/art/IntroVideoArt.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/video/VideoClip.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr float kPi = 3.14159265f;

struct Canvas {
  pb::Texture& t;
  void Blend(int x, int y, pb::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= t.width || y >= t.height || coverage <= 0.0f) return;
    std::uint8_t* p = &t.pixels[static_cast<std::size_t>((y * t.width + x) * 4)];
    // Alpha and coverage multiply into one weight, so a half-covered edge pixel of a 0.2 shadow is
    // moved by only 0.1. The pixel itself stays opaque.
    const float a = std::clamp(coverage * c.a, 0.0f, 1.0f);
    p[0] = static_cast<std::uint8_t>(p[0] + (c.r * 255.0f - p[0]) * a);
    p[1] = static_cast<std::uint8_t>(p[1] + (c.g * 255.0f - p[1]) * a);
    p[2] = static_cast<std::uint8_t>(p[2] + (c.b * 255.0f - p[2]) * a);
    p[3] = 255;
  }
  // A rounded square of half-size `half` turned by `angle`, soft-edged.
  void RoundedSquare(float cx, float cy, float half, float radius, float angle, pb::Color c) {
    // A turned square's corners reach 1.414 times its half-size; 1.5 plus two pixels covers that
    // and the soft edge at any angle.
    const float reach = half * 1.5f + 2.0f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    for (int y = static_cast<int>(cy - reach); y <= static_cast<int>(cy + reach); ++y)
      for (int x = static_cast<int>(cx - reach); x <= static_cast<int>(cx + reach); ++x) {
        const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
        // The offset is turned back by the angle, so the test runs against an upright square. At
        // the centre of the die the distance is -18 - 8 = -26, full coverage; on the edge it is 0,
        // half coverage.
        const float u = std::abs(dx * cs + dy * sn) - (half - radius);
        const float v = std::abs(-dx * sn + dy * cs) - (half - radius);
        const float outside = std::hypot(std::max(u, 0.0f), std::max(v, 0.0f)) + std::min(std::max(u, v), 0.0f) - radius;
        Blend(x, y, c, std::clamp(0.5f - outside, 0.0f, 1.0f));
      }
  }
  void Disc(float cx, float cy, float r, pb::Color c) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
      for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        Blend(x, y, c, std::clamp(r + 0.5f - d, 0.0f, 1.0f));
      }
  }
};

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The target must already measure kWidth by kHeight, because the sky loop indexes its pixels with
// those two constants.
void DrawFrame(pb::Texture& target, float seconds) {
  Canvas c{target};
  // Sky: evening orange at the bottom to violet at the top, slowly brightening.
  const pb::Color low = pb::Color::Hex(0xFFB347), high = pb::Color::Hex(0x6A5ACD);
  const float dawn = 0.75f + 0.25f * Smooth(seconds / IntroVideoArt::kSeconds);
  for (int y = 0; y < kHeight; ++y) {
    const pb::Color row = pb::Color::Lerp(low, high, static_cast<float>(y) / kHeight);
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = &target.pixels[static_cast<std::size_t>((y * kWidth + x) * 4)];
      p[0] = static_cast<std::uint8_t>(row.r * 255.0f * dawn);
      p[1] = static_cast<std::uint8_t>(row.g * 255.0f * dawn);
      p[2] = static_cast<std::uint8_t>(row.b * 255.0f * dawn);
      p[3] = 255;
    }
  }
  // The five boards' colours, round a loop of twelve tiles that rise one after another.
  const pb::Color tiles[] = {pb::Color::Hex(0x2BB3C0), pb::Color::Hex(0xE8613C), pb::Color::Hex(0x3A7BD5),
                             pb::Color::Hex(0xD96BA8), pb::Color::Hex(0x8BC34A)};
  for (int i = 0; i < 12; ++i) {
    // Tile i waits 0.15 s times i and then takes half a second, so the last one starts at 1.65 s
    // and is up at 2.15 s.
    const float rise = Smooth((seconds - 0.15f * static_cast<float>(i)) / 0.5f);
    if (rise <= 0.0f) continue;
    const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
    const float x = kWidth * 0.5f + std::cos(a) * 170.0f;
    const float y = kHeight * 0.42f + std::sin(a) * 72.0f - (1.0f - rise) * 60.0f;
    pb::Color tile = tiles[i % 5];
    tile.a = rise;
    c.RoundedSquare(x, y + 3.0f, 19.0f, 6.0f, 0.0f, pb::Color(0, 0, 0, 0.25f * rise));
    c.RoundedSquare(x, y + 6.0f, 18.0f, 6.0f, 0.0f, tile);
  }
  // The die: bounces in from the left, three hops shrinking, tumbling, and lands on six.
  const float travel = Smooth(seconds / 2.6f);
  const float dx = -40.0f + travel * (kWidth * 0.5f + 40.0f);
  // Three half-waves of the sine make the three hops, and travel lowers them to peaks of about 75,
  // 48 and 21 pixels. Holding the time at 2.6 keeps the die down afterwards.
  const float hop = std::abs(std::sin(std::min(seconds, 2.6f) / 2.6f * 3.0f * kPi)) * 80.0f * (1.0f - travel * 0.8f);
  const float dy = kHeight * 0.42f + 6.0f + hop;
  const float spin = (1.0f - travel) * 9.0f;
  c.Disc(dx, kHeight * 0.42f, 20.0f * (1.0f - hop / 160.0f), pb::Color(0, 0, 0, 0.2f));
  c.RoundedSquare(dx, dy, 26.0f, 8.0f, spin, pb::Color::Hex(0xFFFDF5));
  const float cs = std::cos(spin), sn = std::sin(spin);
  for (int col : {-1, 1})
    for (int row : {-1, 0, 1}) {
      const float px = col * 11.0f, py = row * 11.0f;
      c.Disc(dx + px * cs - py * sn, dy + px * sn + py * cs, 3.6f, pb::Color::Hex(0x2D2D44));
    }
  // A flash of light when it lands.
  const float flash = std::clamp(1.0f - std::abs(seconds - 2.7f) * 3.0f, 0.0f, 1.0f);
  // Strongest at 2.7 s and gone a third of a second either side. It is drawn last so that it also
  // brightens the die.
  if (flash > 0.0f) c.Disc(kWidth * 0.5f, dy, 60.0f * flash + 10.0f, pb::Color(1, 1, 0.85f, 0.35f * flash));
}

}  // namespace

std::shared_ptr<pb::VideoClip> IntroVideoArt::Clip() {
  return pb::VideoClip::Make("intro", kSeconds, kWidth, kHeight, DrawFrame, 24.0f);
}
