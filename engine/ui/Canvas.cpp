/*
 * Finds the root among nested canvases and fits that root's rectangle to the screen. Enabling
 * registers the canvas with UISystem and refreshes it at once; disabling unregisters it. Refresh
 * takes the factor from an enabled CanvasScaler, then writes size, position and scale to the
 * transform, and leaves a nested canvas alone.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceKind.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace pb {

Canvas::Canvas() : Component(InterfaceKind::kCanvas) {}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Keeps climbing after a match, so the outermost enabled canvas wins over nearer ones.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>())
      if (c->enabled()) root = c;
  return root;
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

void Canvas::Refresh() {
  if (!isRootCanvas()) return;
  const Screen& screen = runtime().screen();
  if (auto* scaler = GetComponent<CanvasScaler>())
    if (scaler->enabled()) scaleFactor = scaler->ScaleFor(screen.width, screen.height);
  // A zero or negative factor would make the canvas infinite; fall back to pixels.
  float s = scaleFactor > 1e-6f ? scaleFactor : 1.0f;
  Vector2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  RectTransform& r = rectTransform();
  // Each property is written only when it differs, so an unchanged screen causes no transform
  // writes. A 1920 x 1080 screen at s = 1.5 gives size 1280 x 720, position (960, 540) and scale
  // 1.5.
  if (r.anchorMin() != Vector2::zero() || r.anchorMax() != Vector2::zero()) r.SetAnchors({}, {});
  if (r.pivot() != Vector2{0.5f, 0.5f}) r.SetPivot({0.5f, 0.5f});
  if (r.sizeDelta() != pixels / s) r.SetSizeDelta(pixels / s);
  if (r.anchoredPosition() != pixels * 0.5f) r.SetAnchoredPosition(pixels * 0.5f);
  Transform& t = transform();
  if (t.localScale() != Vector3{s, s, s}) t.SetLocalScale({s, s, s});
  if (t.localRotation() != Quaternion::identity()) t.SetLocalRotation(Quaternion::identity());
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
  runtime().GetService<UISystem>().RegisterCanvas(*this);
  Refresh();
}

void Canvas::OnDisable() {
  // Unlike OnEnable, this accepts that there may be no UISystem.
  if (auto* ui = runtime().FindService<UISystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace pb
