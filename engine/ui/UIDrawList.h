#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace pb {

struct Sprite;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// One thing the interface draws, in screen pixels (origin bottom-left), already placed,
// rotated, scaled and faded by its canvas groups. The UI produces the list each frame in
// draw order (sibling order, depth first); the renderer draws it over the 3D scene.
struct UIDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  // Corners: bottom-left, top-left, top-right, bottom-right.
  Vector2 corners[4];
  Color color = Color::white();  // alpha includes the inherited canvas-group alpha

  // Images. No sprite: a plain colour quad (rounded when cornerRadius > 0, in pixels).
  std::shared_ptr<Sprite> sprite;
  float cornerRadius = 0.0f;
  bool preserveAspect = false;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  float fillAmount = 1.0f;

  // Text, laid out by the renderer inside the corners' rectangle.
  std::string text;
  float fontSize = 24.0f;  // pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  Color outlineColor = Color::clear();  // alpha 0: no outline
  float outlineWidth = 0.0f;

  // Clip rectangle (scroll views); only drawn inside when clipped.
  bool clipped = false;
  Rect clip;

  // A plain (optionally rounded) colour quad filling an upright screen rectangle.
  static UIDrawItem Quad(Rect r, Color c, float radius = 0.0f) {
    UIDrawItem item;
    item.corners[0] = {r.x, r.y};
    item.corners[1] = {r.x, r.y + r.height};
    item.corners[2] = {r.x + r.width, r.y + r.height};
    item.corners[3] = {r.x + r.width, r.y};
    item.color = c;
    item.cornerRadius = radius;
    return item;
  }
};

struct UIDrawList {
  std::vector<UIDrawItem> items;
};

}  // namespace pb
