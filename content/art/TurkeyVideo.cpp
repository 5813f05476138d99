/*
 * Paints a short looping-free scene of a dancing turkey, one video frame at a time. Each frame
 * starts as a copy of a still stage painted once, then gets lights, the far tiles, the dancer, the
 * near tiles and the notes, in that order, since later shapes cover earlier ones. Every movement
 * is worked out from the frame's time alone, with no state carried from frame to frame, so frames
 * can be asked for in any order.
 */
#include "content/art/TurkeyVideo.h"

#include <algorithm>
#include <cmath>

#include "content/art/PixelCanvas.h"
#include "engine/math/Mathf.h"

using pb::Color;
using pb::Vector2;

namespace {

constexpr float kW = static_cast<float>(TurkeyVideo::kWidth);
constexpr float kH = static_cast<float>(TurkeyVideo::kHeight);
constexpr float kFloorTop = 40.0f;
constexpr Vector2 kDiscoBall{kW / 2.0f, kH - 14.0f};
constexpr float kPi = 3.14159265f;

Vector2 Turn(Vector2 p, float degrees) {
  const float a = degrees * pb::Mathf::Deg2Rad;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

Vector2 Around(Vector2 centre, float radius, float degrees) {
  const float a = degrees * pb::Mathf::Deg2Rad;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// The still part of every frame: a purple party sky, a chequered dance floor and the disco ball.
PixelCanvas Stage() {
  PixelCanvas stage(TurkeyVideo::kWidth, TurkeyVideo::kHeight);
  const Color low = Color::Hex(0xE0567E), high = Color::Hex(0x3B1F73);
  for (int y = 0; y < TurkeyVideo::kHeight; ++y) {
    // Row 0 is the bottom, so the sky runs from `low` up to `high`. Full coverage makes each pixel
    // opaque, and copying the stage therefore wipes out the whole previous frame.
    const Color row = Color::Lerp(low, high, static_cast<float>(y) / kH);
    for (int x = 0; x < TurkeyVideo::kWidth; ++x) stage.Blend(x, y, row, 1.0f);
  }
  for (int i = 0; i < 14; ++i) {
    // Multiplying and wrapping scatters the dots without random numbers, so the stage comes out
    // the same each time. For i = 3 the height is 70 + (159 mod 80) = 149.
    const float x = std::fmod(37.0f * static_cast<float>(i) + 11.0f, kW), y = 70.0f + std::fmod(53.0f * static_cast<float>(i), 80.0f);
    stage.Disc({x, y}, i % 3 == 0 ? 1.6f : 1.0f, {1, 1, 1, 0.8f});
  }
  const int squares = 16;
  const float size = kW / static_cast<float>(squares);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < squares; ++column) {
      const bool light = (row + column) % 2 == 0;
      // Rows count downwards from the floor's top edge. Taking half a pixel off each half-size
      // leaves a one-pixel gap between squares.
      stage.RoundedBox({size * (static_cast<float>(column) + 0.5f), kFloorTop - size * (static_cast<float>(row) + 0.5f)},
                       {size / 2.0f - 0.5f, size / 2.0f - 0.5f}, 2.0f, 0.0f,
                       light ? Color::Hex(0xF7F1E3) : Color::Hex(0x6C4BA0));
    }
  stage.Capsule({kDiscoBall.x, kH}, kDiscoBall, 1.0f, Color::Hex(0xBBBBBB));
  stage.Disc(kDiscoBall, 10.0f, Color::Hex(0xC9D1DC));
  for (int i = 0; i < 12; ++i)
    stage.Disc(Around(kDiscoBall, static_cast<float>(3 + (i % 3) * 3), 37.0f * static_cast<float>(i)), 1.6f,
               i % 2 ? Color::Hex(0xFFFFFF) : Color::Hex(0x8E9AAF));
  return stage;
}

// Beams from the disco ball that sweep over the floor, and the squares they light.
void Lights(PixelCanvas& c, float seconds, float beat) {
  const Color colours[] = {Color::Hex(0xFFE66D, 0.22f), Color::Hex(0x4ECDC4, 0.22f), Color::Hex(0xFF6B6B, 0.22f),
                           Color::Hex(0xA29BFE, 0.22f)};
  for (int i = 0; i < 4; ++i) {
    // Beams swing 48 degrees either side of straight down, and the 1.6 added per beam keeps them
    // out of step.
    const float sweep = 270.0f + 48.0f * std::sin(seconds * 1.3f + static_cast<float>(i) * 1.6f);
    const Vector2 far = Around(kDiscoBall, 170.0f, sweep);
    // This is the beam turned by a right angle, still 170 long, so a spread of 0.12 puts the far
    // corners about 20 pixels to each side.
    const Vector2 side = Turn({far.x - kDiscoBall.x, far.y - kDiscoBall.y}, 90.0f);
    const float spread = 0.12f;
    c.Triangle(kDiscoBall, {far.x + side.x * spread, far.y + side.y * spread},
               {far.x - side.x * spread, far.y - side.y * spread}, colours[i]);
  }
  const int squares = 16;
  const float size = kW / static_cast<float>(squares);
  const int lit = static_cast<int>(std::floor(beat));
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < squares; ++column) {
      // One square in five lights up along a row, and the pattern moves one column left per beat:
      // in row 0, columns 0, 5, 10 and 15 at beat 0, then 4, 9 and 14 at beat 1. The grid sums
      // must match those in Stage, or the glow would miss the squares.
      if ((column + 2 * row + lit) % 5 != 0) continue;
      Color glow = colours[(column + lit) % 4];
      glow.a = 0.7f;
      c.RoundedBox({size * (static_cast<float>(column) + 0.5f), kFloorTop - size * (static_cast<float>(row) + 0.5f)},
                   {size / 2.0f - 0.5f, size / 2.0f - 0.5f}, 2.0f, 0.0f, glow);
    }
}

// The board's tiles whirling round the dancer; `behind` draws the far half of the ring.
void WhirlingTiles(PixelCanvas& c, float seconds, bool behind) {
  const Color colours[] = {Color::Hex(0xFF8A80), Color::Hex(0xA5E8C0), Color::Hex(0xFFC27A),
                           Color::Hex(0x7FCBF2), Color::Hex(0xFFFFFF), Color::Hex(0xFFE9A8)};
  for (int i = 0; i < 6; ++i) {
    const float angle = seconds * 110.0f + 60.0f * static_cast<float>(i);
    const float depth = std::sin(angle * pb::Mathf::Deg2Rad);
    // Splits the ring so that each tile is drawn in exactly one of the two passes, provided both
    // get the same time. A depth of exactly 0 counts as near.
    if ((depth > 0.0f) != behind) continue;
    const Vector2 at{kW / 2.0f + 100.0f * std::cos(angle * pb::Mathf::Deg2Rad), 78.0f + 26.0f * depth};
    // Far tiles shrink to 6 and near ones grow to 12; they also sit higher or lower on the
    // flattened ring, which together gives the depth.
    const float size = 9.0f - 3.0f * depth;
    const float spin = seconds * 240.0f + 30.0f * static_cast<float>(i);
    c.RoundedBox({at.x, at.y - 1.5f}, {size, size * 0.75f}, 3.0f, spin, Color::Hex(0x000000, 0.25f));
    c.RoundedBox(at, {size, size * 0.75f}, 3.0f, spin, colours[i]);
    c.Disc(at, size * 0.3f, Color::Hex(0xFFFFFF, 0.6f));
  }
}

// The dancer, standing on the floor at `feet`: every beat a hop and a sway to the other side,
// the wings flapping twice a beat, the head bobbing, and one foot up while the other stamps.
void Turkey(PixelCanvas& c, Vector2 feet, float beat, float grow) {
  // One beat is half a sine wave, so the sway changes side each beat while the hop, its absolute
  // value, repeats. At beat 0.5 the sway is 11 degrees and the hop 7; at 1.5 they are -11 and 7;
  // on whole beats both are 0.
  const float phase = beat * kPi;
  const float sway = 11.0f * std::sin(phase);
  const float hop = 7.0f * std::fabs(std::sin(phase));
  const Vector2 base{feet.x, feet.y + hop};
  // Maps the dancer's own coordinates, with the origin between the feet, to the canvas: scale,
  // lean, then move. Lengths go through `size` and angles add `sway`, so a new part must do the
  // same to stay attached.
  auto at = [&](float x, float y) {
    const Vector2 p = Turn({x * grow, y * grow}, sway);
    return Vector2{base.x + p.x, base.y + p.y};
  };
  auto size = [&](float s) { return s * grow; };

  const Color brown = Color::Hex(0x7B4A26), belly = Color::Hex(0xA8703F), leg = Color::Hex(0xF08A24);
  // Legs: the one on the leaning side is lifted.
  const bool leftUp = std::sin(phase) > 0.0f;
  for (float side : {-1.0f, 1.0f}) {
    // Only the foot on the leaning side gets a lift, up to 8; the other stays at 0.
    const float lift = (side < 0.0f) == leftUp ? 8.0f * std::fabs(std::sin(phase)) : 0.0f;
    const Vector2 hip = at(side * 10.0f, 30.0f), ankle = at(side * 13.0f, 4.0f + lift);
    c.Capsule(hip, ankle, size(3.0f), leg);
    for (float a : {-150.0f, -90.0f, -30.0f}) c.Capsule(ankle, Around(ankle, size(8.0f), a + sway), size(2.0f), leg);
  }
  // The tail fan opens and closes a little with the beat.
  const Vector2 pivot = at(0.0f, 52.0f);
  const float reach = size(32.0f + 3.0f * std::sin(2.0f * phase));
  const Color feathers[] = {Color::Hex(0x8B4513), Color::Hex(0xD2691E), Color::Hex(0xC0392B), Color::Hex(0xF39C12)};
  for (int i = 0; i < 9; ++i) {
    // Nine feathers stand 19 degrees apart around the middle one (i = 4), so the fan reaches 76
    // degrees to each side of the body's axis.
    const float angle = 90.0f + sway + (static_cast<float>(i) - 4.0f) * 19.0f;
    c.Ellipse(Around(pivot, reach, angle), {size(30.0f), size(9.5f)}, angle, feathers[i % 4]);
    c.Ellipse(Around(pivot, reach + size(22.0f), angle), {size(8.0f), size(7.0f)}, angle, Color::Hex(0xFCE9C8));
  }
  // Body, belly and wings.
  const float flap = 25.0f * std::sin(4.0f * phase);
  for (float side : {-1.0f, 1.0f})
    c.Ellipse(at(side * 24.0f, 50.0f), {size(9.0f), size(19.0f)}, sway + side * (25.0f + flap), Color::Hex(0x5E3519));
  c.Ellipse(at(0.0f, 48.0f), {size(25.0f), size(29.0f)}, sway, brown);
  c.Ellipse(at(0.0f, 42.0f), {size(15.0f), size(19.0f)}, sway, belly);
  // Neck and head, bobbing from side to side.
  const float bob = 5.0f * std::sin(2.0f * phase);
  const Vector2 head = at(bob, 88.0f);
  c.Capsule(at(0.0f, 68.0f), head, size(7.0f), Color::Hex(0xC98A6B));
  c.Disc(head, size(13.0f), Color::Hex(0xA7C7E7));
  // Party shades, the beak and the swinging red wattle.
  for (float side : {-1.0f, 1.0f})
    c.RoundedBox(at(bob + side * 5.5f, 91.0f), {size(5.5f), size(3.8f)}, size(2.0f), sway, Color::Hex(0x111111));
  c.Capsule(at(bob - 1.0f, 92.0f), at(bob + 1.0f, 92.0f), size(1.2f), Color::Hex(0x111111));
  c.Disc(at(bob - 7.0f, 92.5f), size(1.3f), Color::Hex(0xFFFFFF, 0.8f));
  c.Triangle(at(bob - 4.0f, 86.0f), at(bob + 4.0f, 86.0f), at(bob, 79.0f), Color::Hex(0xF4B400));
  c.Capsule(at(bob + 3.0f, 84.0f), at(bob + 5.0f + 4.0f * std::sin(2.0f * phase + 1.0f), 72.0f), size(2.8f),
            Color::Hex(0xD62828));
}

// Music notes drifting up from the dancer.
void Notes(PixelCanvas& c, float seconds) {
  for (int i = 0; i < 4; ++i) {
    // Each note rises for about 1.67 seconds and starts again, a quarter of a cycle apart from the
    // next.
    const float life = std::fmod(seconds * 0.6f + 0.25f * static_cast<float>(i), 1.0f);
    const float side = i % 2 ? 1.0f : -1.0f;
    const Vector2 head{kW / 2.0f + side * (46.0f + 12.0f * static_cast<float>(i)) + 6.0f * std::sin(life * 9.0f),
                       60.0f + 80.0f * life};
    // Opacity holds at 0.9 until 0.4 of the way up, then falls to 0 at the top, so a note has
    // faded out before it jumps back down.
    const Color ink{1.0f, 1.0f, 1.0f, std::clamp(1.5f - 1.5f * life, 0.0f, 0.9f)};
    c.Ellipse(head, {4.0f, 3.0f}, 20.0f, ink);
    c.Capsule({head.x + 3.5f, head.y}, {head.x + 3.5f, head.y + 13.0f}, 0.9f, ink);
    c.Capsule({head.x + 3.5f, head.y + 13.0f}, {head.x + 8.0f, head.y + 9.0f}, 1.0f, ink);
  }
}

}  // namespace

std::shared_ptr<pb::VideoClip> TurkeyVideo::Clip(bool drawn) {
  // Without drawing, the clip keeps the same name, length, size and frame rate but has no painter,
  // and the stage is never painted.
  if (!drawn) return pb::VideoClip::Make("Turkey shuffle", kSeconds, kWidth, kHeight, nullptr, kFramesPerSecond);
  auto stage = std::make_shared<const PixelCanvas>(Stage());
  // One scratch canvas is reused for all frames and kept alive by the painter. Calls must not
  // overlap, as they would paint into the same pixels.
  auto frame = std::make_shared<PixelCanvas>(kWidth, kHeight);
  return pb::VideoClip::Make(
      "Turkey shuffle", kSeconds, kWidth, kHeight,
      [stage, frame](pb::Texture& target, float seconds) {
        *frame = *stage;
        const float beat = seconds * kBeatsPerSecond;
        // The dancer pops in over the first half second and bows out over the last.
        const float grow = std::clamp(std::min(seconds / 0.5f, (kSeconds - seconds) / 0.4f), 0.0f, 1.0f);
        Lights(*frame, seconds, beat);
        WhirlingTiles(*frame, seconds, true);
        Turkey(*frame, {kW / 2.0f, 22.0f}, beat, grow);
        WhirlingTiles(*frame, seconds, false);
        Notes(*frame, seconds);
        frame->CopyTo(target);
      },
      kFramesPerSecond);
}
