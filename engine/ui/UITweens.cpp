/*
 * Builds tweens that animate interface components. Each shortcut wraps its component in a getter
 * and a setter and passes them to AddTo, which makes the tweener, ties it to the component and
 * gives it to the TweenManager; shakes go through Tweens::Shake instead. Rectangles are written
 * through their setters, while alpha, colour and fill amount are written straight to their fields.
 */
#include "engine/ui/UITweens.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pb {

// The getters and setters hold their component by pointer. That is safe: every tween here
// is tied to that component and never calls them once its object is destroyed.

namespace {

// `Core` is built with the manager first and then `args` in the given order, so callers must
// follow that tweener's constructor. Snapping and target are set before Add, because the pointer
// is moved away there.
template <class Core, class... Args>
Tween AddTo(Component& target, bool snapping, Args&&... args) {
  TweenManager& manager = target.runtime().GetService<TweenManager>();
  auto core = std::make_shared<Core>(manager, std::forward<Args>(args)...);
  core->snapping = snapping;
  core->SetTarget(&target);
  return manager.Add(std::move(core));
}

// Axis 0 is x and any other value y. Only that axis is written, so an x tween to 50 and a y tween
// to -20 can run on one rectangle together and both arrive.
Tween AnchorAxis(RectTransform& rect, int axis, float end, float duration, bool snapping) {
  RectTransform* r = &rect;
  std::function<float()> get = [r, axis] { return axis == 0 ? r->anchoredPosition().x : r->anchoredPosition().y; };
  std::function<void(float)> set = [r, axis](float v) {
    if (axis == 0)
      r->SetAnchoredPositionX(v);
    else
      r->SetAnchoredPositionY(v);
  };
  return AddTo<ValueTweener<float>>(rect, snapping, std::move(get), std::move(set), end, duration);
}

}  // namespace

// Writes both axes at each step, so it competes with a DOAnchorPosX or DOAnchorPosY running on the
// same rectangle.
Tween DOAnchorPos(RectTransform& rect, Vector2 end, float duration, bool snapping) {
  RectTransform* r = &rect;
  std::function<Vector2()> get = [r] { return r->anchoredPosition(); };
  std::function<void(Vector2)> set = [r](Vector2 v) { r->SetAnchoredPosition(v); };
  return AddTo<ValueTweener<Vector2>>(rect, snapping, std::move(get), std::move(set), end, duration);
}

Tween DOAnchorPosX(RectTransform& rect, float end, float duration, bool snapping) {
  return AnchorAxis(rect, 0, end, duration, snapping);
}

Tween DOAnchorPosY(RectTransform& rect, float end, float duration, bool snapping) {
  return AnchorAxis(rect, 1, end, duration, snapping);
}

// The jump tweener works in three dimensions, so the position is widened to a Vector3 on reading
// and its z is dropped on writing.
Tween DOJumpAnchorPos(RectTransform& rect, Vector2 end, float jumpPower, int numJumps, float duration,
                      bool snapping) {
  RectTransform* r = &rect;
  std::function<Vector3()> get = [r] { return Vector3(r->anchoredPosition()); };
  std::function<void(Vector3)> set = [r](Vector3 v) { r->SetAnchoredPosition({v.x, v.y}); };
  return AddTo<JumpTweener>(rect, snapping, std::move(get), std::move(set), Vector3(end), jumpPower, numJumps,
                            duration);
}

Tween DOShakeAnchorPos(RectTransform& rect, float duration, float strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
  // A strength of 100 becomes {100, 100}; the Vector2 argument selects the other overload, so this
  // does not call itself.
  return DOShakeAnchorPos(rect, duration, Vector2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween DOShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
  RectTransform* r = &rect;
  // The rectangle is passed as the target too, which ties the shake to it as AddTo does for the
  // other tweens.
  return Tweens::Shake(
      rect.runtime(), &rect, std::function<Vector2()>([r] { return r->anchoredPosition(); }),
      std::function<void(Vector2)>([r](Vector2 v) { r->SetAnchoredPosition(v); }), duration, strength, vibrato,
      randomness, snapping, fadeOut);
}

Tween DOSizeDelta(RectTransform& rect, Vector2 end, float duration, bool snapping) {
  RectTransform* r = &rect;
  std::function<Vector2()> get = [r] { return r->sizeDelta(); };
  std::function<void(Vector2)> set = [r](Vector2 v) { r->SetSizeDelta(v); };
  return AddTo<ValueTweener<Vector2>>(rect, snapping, std::move(get), std::move(set), end, duration);
}

// Only the group's own alpha changes. The graphics below keep their colours, and the draw list
// multiplies the two: a group at 0.5 over a colour alpha of 0.8 draws at 0.4.
Tween DOFade(CanvasGroup& group, float end, float duration) {
  CanvasGroup* g = &group;
  std::function<float()> get = [g] { return g->alpha; };
  std::function<void(float)> set = [g](float a) { g->alpha = a; };
  return AddTo<ValueTweener<float>>(group, false, std::move(get), std::move(set), end, duration);
}

Tween DOFade(Graphic& graphic, float end, float duration) {
  Graphic* g = &graphic;
  std::function<float()> get = [g] { return g->color.a; };
  // Red, green and blue are left as they are, so the hue can be changed elsewhere during the fade.
  std::function<void(float)> set = [g](float a) { g->color.a = a; };
  return AddTo<ValueTweener<float>>(graphic, false, std::move(get), std::move(set), end, duration);
}

// Animates all four channels, alpha included, so it overwrites a DOFade that runs on the same
// graphic.
Tween DOColor(Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  std::function<Color()> get = [g] { return g->color; };
  std::function<void(Color)> set = [g](Color c) { g->color = c; };
  return AddTo<ValueTweener<Color>>(graphic, false, std::move(get), std::move(set), end, duration);
}

Tween DOFillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  std::function<float()> get = [i] { return i->fillAmount; };
  std::function<void(float)> set = [i](float f) { i->fillAmount = f; };
  // The end is limited to 0 to 1, so 1.5 fills to 1 and -0.2 empties to 0.
  return AddTo<ValueTweener<float>>(image, false, std::move(get), std::move(set), Mathf::Clamp01(end), duration);
}

}  // namespace pb
