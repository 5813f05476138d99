/*
 * Paints the crack picture in code and fades it in over the glass. Picture sends rays out from the
 * blow through Crack, which calls itself for forks and hands straight pieces to Line, where the
 * pixels are written. Rays, forks and ring draw from one Scatter, so adding or reordering a Next
 * call changes all that follows. LateUpdate only sets the crack renderer's visibility and alpha.
 */
#include "content/scenes/MirrorCrack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kSize = 256;
constexpr float kPi = 3.14159265f;

// A fixed little stream, so every run draws the same crack.
struct Scatter {
  std::uint32_t state = 0x9E3779B9u;
  float Next() {
    // The sequence relies on unsigned overflow wrapping at 32 bits; the top 24 bits over 2^24 then
    // give a float from 0 up to but not including 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// Paints a line `width` pixels wide from a to b, keeping the stronger of what is there and
// this line where they overlap; nothing outside the mirror's round face.
void Line(pb::Texture& t, float ax, float ay, float bx, float by, float width, pb::Color c) {
  const float length = std::hypot(bx - ax, by - ay);
  // Two samples per pixel of length leave no gaps, and the minimum of one keeps a zero-length line
  // from dividing by zero.
  const int steps = std::max(1, static_cast<int>(length * 2.0f));
  const int reach = static_cast<int>(std::ceil(width));
  const float centre = kSize * 0.5f, radius = kSize * 0.5f - 2.0f;
  for (int i = 0; i <= steps; ++i) {
    const float x = ax + (bx - ax) * static_cast<float>(i) / static_cast<float>(steps);
    const float y = ay + (by - ay) * static_cast<float>(i) / static_cast<float>(steps);
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
        if (px < 0 || py < 0 || px >= kSize || py >= kSize) continue;
        if (std::hypot(px - centre, py - centre) > radius) continue;
        const float d = std::hypot(static_cast<float>(px) + 0.5f - x, static_cast<float>(py) + 0.5f - y);
        // Leaves a one-pixel soft edge: at width 3.2 the alpha is full up to 1.1 pixels from the
        // sample and gone at 2.1.
        const float a = std::clamp(width * 0.5f + 0.5f - d, 0.0f, 1.0f) * c.a;
        if (a <= 0.0f) continue;
        const pb::Color old = t.GetPixel(px, py);
        if (old.a >= a) continue;
        t.SetPixel(px, py, {c.r, c.g, c.b, a});
      }
  }
}

// A crack that wanders from (x, y) toward `angle`, forking now and then.
void Crack(pb::Texture& t, Scatter& s, float x, float y, float angle, float length, float width, int forks) {
  const pb::Color dark{0.12f, 0.16f, 0.24f, 0.95f};
  const pb::Color light{1.0f, 1.0f, 1.0f, 0.9f};
  const int pieces = 5;
  for (int i = 0; i < pieces && length > 4.0f; ++i) {
    // Shares out the length still left: from 100, the first of five pieces takes 14 to 26 pixels.
    const float step = length / static_cast<float>(pieces - i) * (0.7f + 0.6f * s.Next());
    angle += (s.Next() - 0.5f) * 0.6f;
    const float nx = x + std::cos(angle) * step, ny = y + std::sin(angle) * step;
    // A bright edge beside each dark line catches the light, as broken glass does.
    Line(t, x + 1.5f, y + 1.5f, nx + 1.5f, ny + 1.5f, width * 0.8f, light);
    // The dark alpha of 0.95 beats the edge's 0.9, so the dark line wins where both are at full
    // strength.
    Line(t, x, y, nx, ny, width, dark);
    // The fork count drops by one per level, which bounds the recursion.
    if (forks > 0 && s.Next() < 0.45f)
      Crack(t, s, nx, ny, angle + (s.Next() < 0.5f ? -0.7f : 0.7f), length * 0.45f, width * 0.7f, forks - 1);
    x = nx;
    y = ny;
    length -= step;
    width = std::max(1.2f, width * 0.85f);
  }
}

}  // namespace

std::shared_ptr<pb::Sprite> MirrorCrack::Picture() {
  static const std::shared_ptr<pb::Sprite> picture = [] {
    auto t = pb::Texture::Make("Mirror crack", kSize, kSize);
    Scatter s;
    const float bx = kSize * 0.42f, by = kSize * 0.56f;
    const int rays = 11;
    for (int i = 0; i < rays; ++i) {
      const float angle = 2.0f * kPi * (static_cast<float>(i) + 0.3f * s.Next()) / static_cast<float>(rays);
      Crack(*t, s, bx, by, angle, kSize * (0.45f + 0.25f * s.Next()), 3.2f, 2);
    }
    // The ring of short cross cracks round the blow.
    for (int i = 0; i < 16; ++i) {
      // A piece spans 60 to 90 percent of its 22.5 degree sector, leaving gaps in the ring.
      const float a0 = 2.0f * kPi * static_cast<float>(i) / 16.0f, a1 = a0 + 2.0f * kPi / 16.0f * (0.6f + 0.3f * s.Next());
      const float r = kSize * (0.13f + 0.05f * s.Next());
      Line(*t, bx + std::cos(a0) * r, by + std::sin(a0) * r, bx + std::cos(a1) * r, by + std::sin(a1) * r, 2.0f,
           {0.12f, 0.16f, 0.24f, 0.85f});
    }
    t->version++;
    auto sprite = pb::Sprite::FromTexture("Mirror crack", t);
    sprite->pixelsPerUnit = kSize;
    return sprite;
  }();
  return picture;
}

void MirrorCrack::LateUpdate() {
  if (!crack) return;
  // A missing glass counts as intact, so the crack is hidden.
  const float strength = glass ? std::clamp(glass->GetFloat("normalStrength"), 0.0f, 1.0f) : 0.0f;
  const bool shown = strength > 0.0f;
  if (crack->gameObject().activeSelf() != shown) crack->gameObject().SetActive(shown);
  crack->color.a = strength;
}
