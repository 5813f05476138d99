/*
 * Stores a rectangle as corner and size, and works out the far corner and centre on demand.
 */
#pragma once
#include "engine/math/Vector2.h"

namespace pb {

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  // The edges count as inside, so two touching rectangles both contain a point on their shared
  // border.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace pb
