/*
 * Looks up a graphic's rectangle and root canvas afresh on each call, and tests screen points
 * against the rectangle's four corners.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceKind.h"
#include "engine/ui/RectTransform.h"

namespace pb {

Graphic::Graphic() : Component(InterfaceKind::kGraphic) {}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  Canvas* c = GetComponentInParent<Canvas>();
  return c ? c->rootCanvas() : nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint, const Vector2 corners[4]) const {
  return RectTransform::QuadContains(corners, screenPoint);
}

// Without a RectTransform nothing can be hit. The final call is virtual, so a subclass with its
// own hit shape is respected here too.
bool Graphic::Raycast(Vector2 screenPoint) const {
  RectTransform* r = rectTransform();
  if (!r) return false;
  Vector2 corners[4];
  r->GetWorldCorners(corners);
  return Raycast(screenPoint, corners);
}

}  // namespace pb
