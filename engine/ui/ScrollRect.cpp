/*
 * Moves a content rectangle inside a viewport, by the pointer while a drag is on and by spring or
 * inertia after release. The drag handlers place the content straight away, while LateUpdate moves
 * released content, measures velocity during a drag and reports changes. Both take their limits
 * from OffsetToBounds, which builds on Bounds, where the two rectangles are compared in the
 * viewport's own units. A drag needs OnBeginDrag to have succeeded first, since OnDrag works from
 * the start points stored there.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace pb {

namespace {

// Critically damped approach of `current` to `target` taking about `smoothTime` seconds;
// `speed` carries the motion between calls.
float SpringTowards(float current, float target, float& speed, float smoothTime, float dt) {
  // Keeps the division below finite when the elasticity is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float pull = (speed + omega * change) * dt;
  speed = (speed - omega * pull) * decay;
  float next = target + (change + pull) * decay;
  // Never pass the target.
  if ((target - current > 0.0f) == (next > target)) {
    next = target;
    speed = 0.0f;
  }
  return next;
}

// How far content dragged `overshoot` past its bound actually goes: less and less, never
// more than the view's size.
float Resist(float overshoot, float viewSize) {
  // Otherwise the result is a curve that flattens out: in a view of 100, an overshoot of 100 gives
  // about 35 and one of 200 about 52.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overshoot);
}

// Returns a reference, so the per-axis loops can write through it as well as read.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (viewport) return viewport.get();
  return GetComponent<RectTransform>();
}

// The content's corners go through screen space into viewport units, so its scale and rotation are
// included and the result is the upright box around them. Also fails when the viewport is squashed
// to nothing, as no point can then be converted.
bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
  RectTransform* v = ViewRect();
  if (!content || !v) return false;
  view = v->rect();
  Vector2 corners[4];
  content->GetWorldCorners(corners);
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vector2 c : corners) {
    Vector2 local;
    if (!v->ScreenPointToLocalPoint(c, local)) return false;
    lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
    hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
  }
  Vector2 size = hi - lo;
  Vector2 center = (lo + hi) * 0.5f;
  // Content smaller than the view counts as the view's size, placed by its pivot, so a short
  // list rests at its top (pivot y 1) or bottom (pivot y 0) instead of wobbling.
  Vector2 pivot = content->pivot();
  for (int a = 0; a < 2; ++a) {
    float viewSize = Axis(view.size(), a);
    float excess = viewSize - Axis(size, a);
    if (excess > 0.0f) {
      // Shifts the centre so that the pivot's edge stays put while the box grows. With a view of
      // 300, content of 100 and pivot y 1, the centre drops by 100 and the half height grows from
      // 50 to 150, leaving the top where it was.
      Axis(center, a) -= excess * (Axis(pivot, a) - 0.5f);
      Axis(size, a) = viewSize;
    }
  }
  contentBounds = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  return true;
}

// Returns the correction to add to a position already moved by `delta`, zero where the content
// still covers the view. For a view from 0 to 300 and content from 0 to 500, a vertical delta of
// -250 brings the top to 250, so the correction is +50. Gaps up to 0.001 are ignored as rounding.
Vector2 ScrollRect::OffsetToBounds(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view, c;
  if (!Bounds(view, c)) return offset;
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    float lo = Axis(c.min(), a) + Axis(delta, a);
    float hi = Axis(c.max(), a) + Axis(delta, a);
    float fromLow = Axis(view.min(), a) - lo;   // < 0: a gap between the view's and the content's low edges
    float fromHigh = Axis(view.max(), a) - hi;  // > 0: a gap at the high edges
    // Vertical lists keep their top edge first (content is read from the top); horizontal
    // ones their left edge.
    if (a == 1) {
      if (fromHigh > 0.001f) Axis(offset, a) = fromHigh;
      else if (fromLow < -0.001f) Axis(offset, a) = fromLow;
    } else {
      if (fromLow < -0.001f) Axis(offset, a) = fromLow;
      else if (fromHigh > 0.001f) Axis(offset, a) = fromHigh;
    }
  }
  return offset;
}

// A disabled axis keeps its present value, whatever the caller worked out for it. Content must be
// set.
void ScrollRect::SetContentPosition(Vector2 position) {
  Vector2 now = content->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) content->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // Only the velocity stops here; until the drag begins, elastic content past a bound still
  // springs back in LateUpdate.
  velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  RectTransform* v = ViewRect();
  if (!v || !v->ScreenPointToLocalPoint(eventData.position, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  // Set last, so a press that can't be converted to viewport units starts no drag and OnDrag
  // ignores the moves that follow.
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  RectTransform* v = ViewRect();
  Vector2 local;
  if (!v || !v->ScreenPointToLocalPoint(eventData.position, local)) return;
  // Worked out from the drag's start rather than from the last event, so resistance applied to one
  // move isn't fed into the next.
  Vector2 position = contentStart_ + (local - pointerStart_);
  Vector2 offset = OffsetToBounds(position - content->anchoredPosition());
  position += offset;
  // The position now sits on the bound. Since the offset points back inside, subtracting the
  // resisted part puts the content past the bound again, by less than the pointer went.
  if (movementType == MovementType::Elastic) {
    Rect view = v->rect();
    if (offset.x != 0.0f) position.x -= Resist(offset.x, view.width);
    if (offset.y != 0.0f) position.y -= Resist(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
  // Makes the next LateUpdate only record a starting point, so a move made while disabled is
  // neither reported nor measured as velocity.
  hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = runtime().time().unscaledDeltaTime();
  Vector2 offset = OffsetToBounds({});
  if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity != Vector2::zero())) {
    Vector2 position = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      // Decided per axis: one can spring back from its bound while the other still coasts. The
      // spring starts from the release velocity, so the motion has no jump.
      if (movementType == MovementType::Elastic && Axis(offset, a) != 0.0f) {
        float speed = Axis(velocity, a);
        Axis(position, a) = SpringTowards(Axis(position, a), Axis(position, a) + Axis(offset, a), speed,
                                          elasticity, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        Axis(velocity, a) = speed;
      } else if (inertia) {
        // Raising to the power of dt makes the decay independent of the frame rate: at a rate of
        // 0.135, a speed of 1000 falls to about 367 after half a second.
        Axis(velocity, a) *= std::pow(decelerationRate, dt);
        if (std::fabs(Axis(velocity, a)) < 1.0f) Axis(velocity, a) = 0.0f;
        Axis(position, a) += Axis(velocity, a) * dt;
      } else {
        Axis(velocity, a) = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // The content hasn't been moved yet, so the planned step is passed as the delta.
      Vector2 clamp = OffsetToBounds(position - content->anchoredPosition());
      position += clamp;
      // Content stopped by a bound is at rest there: a velocity left running would read as
      // motion to code that waits for the list to settle.
      if (clamp.x != 0.0f) velocity.x = 0.0f;
      if (clamp.y != 0.0f) velocity.y = 0.0f;
    }
    SetContentPosition(position);
  }
  Vector2 now = content->anchoredPosition();
  if (dragging_ && inertia && dt > 0.0f && hasPrevious_) {
    Vector2 measured = (now - previousPosition_) / dt;
    // Blends in a share of the new measurement, a fifth for a 0.02 s frame, so one uneven frame
    // doesn't decide the release speed. Measuring the content rather than the pointer includes the
    // resistance.
    velocity = Vector2::Lerp(velocity, measured, dt * 10.0f);
  }
  Rect view, c;
  bool haveBounds = Bounds(view, c);
  if (!hasPrevious_ || now != previousPosition_ || (haveBounds && (view != previousView_ || c != previousContent_))) {
    bool first = !hasPrevious_;
    // Stored before the listeners run, so content moved by a listener counts as a change in the
    // next LateUpdate.
    previousPosition_ = now;
    previousView_ = view;
    previousContent_ = c;
    hasPrevious_ = true;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect view, c;
  if (!Bounds(view, c)) return {};
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    float range = Axis(c.size(), a) - Axis(view.size(), a);
    float low = Axis(view.min(), a) - Axis(c.min(), a);
    // Content that fits has no range to divide by, because Bounds has grown it to the view's size.
    // Otherwise, content of 500 in a view of 300 with 50 hidden below gives 50 / 200 = 0.25.
    if (std::fabs(range) < 1e-4f)
      Axis(out, a) = Axis(view.min(), a) > Axis(c.min(), a) ? 1.0f : 0.0f;
    else
      Axis(out, a) = low / range;
  }
  return out;
}

// The inverse of normalizedPosition: with a range of 200, value 1 puts the content's low edge 200
// below the view's, so the high edges meet. The value isn't clamped, and the position is written
// directly, so this also works on an axis closed to dragging.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
  Rect view, c;
  if (!Bounds(view, c)) return;
  float range = Axis(c.size(), axis) - Axis(view.size(), axis);
  float wantedLow = Axis(view.min(), axis) - value * range;
  float shift = wantedLow - Axis(c.min(), axis);
  Vector2 position = content->anchoredPosition();
  Axis(position, axis) += shift;
  if (std::fabs(shift) > 0.001f) {
    content->SetAnchoredPosition(position);
    velocity = {};
  }
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedAxis(0, value.x);
  SetNormalizedAxis(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

}  // namespace pb
