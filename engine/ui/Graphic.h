#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIDrawList.h"

namespace pb {

class Canvas;
class RectTransform;

// Something the interface draws inside its object's RectTransform: the base of Image and
// Text. Enabled graphics on active objects under a canvas are drawn every frame, and hit by
// the pointer when raycastTarget is set (also when fully transparent: a clear image still
// catches taps; turn raycastTarget off, or a group's blocksRaycasts, to let them through).
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Multiplied into color when drawn. The controls write it for their colour transitions
  // (pressed, disabled) and a toggle for its check mark, so game code can keep color its own.
  Color tint = Color::white();

  RectTransform* rectTransform() const;
  // The root canvas this graphic is drawn on, if any.
  Canvas* canvas() const;

  // What the interface knows of a graphic when it draws or hits it.
  struct Placement {
    // Corners (screen pixels), the final colour (color x tint, alpha times the canvas
    // groups' alpha) and the clip rectangle.
    UIDrawItem item;
    // The factor that tint and groups applied to the alpha (for colours of the graphic's
    // own, such as an outline).
    float fade = 1.0f;
    // Pixels per canvas unit.
    float canvasScale = 1.0f;
  };
  // Appends what this graphic draws.
  virtual void Populate(const Placement& placed, UIDrawList& list) const = 0;
  // Whether a screen point hits this graphic placed at `corners`; by default anywhere in
  // its rectangle.
  virtual bool Raycast(Vector2 screenPoint, const Vector2 corners[4]) const;
  // The same, working out where the graphic is.
  bool Raycast(Vector2 screenPoint) const;

 protected:
  Graphic();
};

}  // namespace pb
