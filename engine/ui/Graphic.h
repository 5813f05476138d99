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

  // Appends what this graphic draws. `placed` already holds the corners, the final colour
  // (color x tint, alpha times the canvas groups' alpha) and the clip rectangle; `fade` is
  // the factor that tint and groups applied to the alpha (for colours of its own, such as an
  // outline).
  virtual void Populate(const UIDrawItem& placed, float fade, UIDrawList& list) const = 0;
  // Whether a screen point hits this graphic; by default anywhere in its rectangle.
  virtual bool Raycast(Vector2 screenPoint) const;
};

}  // namespace pb
