/*
 * Builds each tween from a getter that reads the current value and a setter that writes a step,
 * both holding a handle captured by value. Once the component is gone the getter yields zero and
 * the setter does nothing. The moves and the fade go through Tweens::To and the shake through
 * Tweens::Shake, while the hop assembles its own tweener and registers it with the manager by
 * hand.
 */
#include "game/ui/InterfaceTweens.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace InterfaceTweens {

namespace {
// The tween's setter and getter go through a handle, so a rectangle destroyed between two
// tween steps is never touched (its tween also ends with it as its target).
pb::Ref<pb::RectTransform> Handle(pb::RectTransform& rect) { return pb::Ref<pb::RectTransform>(rect); }
}  // namespace

pb::Tween AnchorPos(pb::RectTransform& rect, pb::Vector2 end, float duration) {
  auto r = Handle(rect);
  return pb::Tweens::To<pb::Vector2>(
      rect.runtime(), &rect, [r] { return r ? r->anchoredPosition() : pb::Vector2{}; },
      [r](pb::Vector2 v) {
        if (r) r->SetAnchoredPosition(v);
      },
      end, duration);
}

// Reads and writes x alone, so a separate y tween can run on the same rectangle without the two
// overwriting each other.
pb::Tween AnchorPosX(pb::RectTransform& rect, float end, float duration) {
  auto r = Handle(rect);
  return pb::Tweens::To<float>(
      rect.runtime(), &rect, [r] { return r ? r->anchoredPosition().x : 0.0f; },
      [r](float v) {
        if (r) r->SetAnchoredPositionX(v);
      },
      end, duration);
}

pb::Tween AnchorPosY(pb::RectTransform& rect, float end, float duration) {
  auto r = Handle(rect);
  return pb::Tweens::To<float>(
      rect.runtime(), &rect, [r] { return r ? r->anchoredPosition().y : 0.0f; },
      [r](float v) {
        if (r) r->SetAnchoredPositionY(v);
      },
      end, duration);
}

// The tweener works on three components, so the anchored position travels as (x, y, 0) and z is
// dropped again on writing. An end of (40, 10), for example, is passed as (40, 10, 0).
pb::Tween JumpAnchorPos(pb::RectTransform& rect, pb::Vector2 end, float jumpPower, int jumps, float duration) {
  auto r = Handle(rect);
  auto& manager = rect.runtime().GetService<pb::TweenManager>();
  auto core = std::make_shared<pb::JumpTweener>(
      manager,
      [r] {
        pb::Vector2 p = r ? r->anchoredPosition() : pb::Vector2{};
        return pb::Vector3{p.x, p.y, 0.0f};
      },
      [r](pb::Vector3 v) {
        if (r) r->SetAnchoredPosition({v.x, v.y});
      },
      pb::Vector3{end.x, end.y, 0.0f}, jumpPower, jumps, duration);
  // The other tweens pass their component to the helper as the target; this one is built directly
  // and has to set it itself, or it would not be tied to the rectangle. It must happen before the
  // next line, which moves the pointer away.
  core->SetTarget(&rect);
  return manager.Add(std::move(core));
}

// One strength serves both axes: 10 becomes (10, 10).
pb::Tween ShakeAnchorPos(pb::RectTransform& rect, float duration, float strength, int vibrato,
                         float randomness, bool snapping, bool fadeOut) {
  auto r = Handle(rect);
  return pb::Tweens::Shake(
      rect.runtime(), &rect, std::function<pb::Vector2()>([r] { return r ? r->anchoredPosition() : pb::Vector2{}; }),
      std::function<void(pb::Vector2)>([r](pb::Vector2 v) {
        if (r) r->SetAnchoredPosition(v);
      }),
      duration, pb::Vector2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

// The end value is passed on unclamped, so callers give an alpha from 0 to 1.
pb::Tween Fade(pb::CanvasGroup& group, float end, float duration) {
  pb::Ref<pb::CanvasGroup> g(group);
  return pb::Tweens::To<float>(
      group.runtime(), &group, [g] { return g ? g->alpha : 0.0f; },
      [g](float v) {
        if (g) g->alpha = v;
      },
      end, duration);
}

}  // namespace InterfaceTweens
