/*
 * Turns the image's settings into one draw item based on the placement it is given, and can size
 * the rectangle to its sprite.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pb {

void Image::SetNativeSize() {
  RectTransform* r = rectTransform();
  if (!sprite || !r) return;
  float reference = 100.0f;
  if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
  // A sprite 200 pixels wide at 50 pixels per unit, with a reference of 100, becomes 400 units
  // wide.
  float unitsPerPixel = sprite->pixelsPerUnit > 0 ? reference / sprite->pixelsPerUnit : 1.0f;
  // The anchors must coincide for sizeDelta to be the size itself; otherwise a share of the
  // parent's size is added.
  r->SetAnchorMax(r->anchorMin());
  r->SetSizeDelta(Vector2{sprite->rect.width, sprite->rect.height} * unitsPerPixel);
}

void Image::Populate(const Placement& placed, UIDrawList& list) const {
  UIDrawItem item = placed.item;
  item.kind = UIDrawItem::Kind::Image;
  item.sprite = sprite;
  item.cornerRadius = sprite ? 0.0f : cornerRadius;
  item.preserveAspect = preserveAspect;
  item.filled = type == Type::Filled;
  item.fillMethod = fillMethod;
  item.fillOrigin = fillOrigin;
  item.fillClockwise = fillClockwise;
  item.fillAmount = Mathf::Clamp01(fillAmount);
  if (item.color.a <= 0.0f || (item.filled && item.fillAmount <= 0.0f)) return;  // nothing of it shows
  list.items.push_back(std::move(item));
}

}  // namespace pb
