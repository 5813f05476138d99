#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace pb {

class RectTransform;

// A scroll view: dragging inside it moves `content` (a child of `viewport`, by default the
// scroll view's own rectangle) by the pointer's movement, along the enabled axes. Velocity
// is measured while dragging and kept on release; with inertia it then decays by
// decelerationRate per second (the fraction left after one second) and stops below
// 1 unit/s. At the bounds (content edges against the viewport's):
//   Unrestricted  no limit
//   Elastic       dragging past the bounds stretches with growing resistance, and released
//                 content springs back in about `elasticity` seconds
//   Clamped       the content never leaves the bounds
// A touch on a moving scroll view stops it. onValueChanged reports normalizedPosition in
// every LateUpdate in which the content moved or a rectangle changed. Units are the
// viewport's (canvas units); time is unscaled.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vector2 velocity;  // content units per second
  UIEvent<Vector2> onValueChanged;

  // 0 at the bottom/left end of the scroll range, 1 at the top/right end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  RectTransform* ViewRect() const;
  // Content and viewport bounds in the viewport's own units; false without content.
  bool Bounds(Rect& view, Rect& contentBounds) const;
  Vector2 OffsetToBounds(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  void SetNormalizedAxis(int axis, float value);

  bool dragging_ = false;
  Vector2 pointerStart_;       // pointer at the drag's start, viewport units
  Vector2 contentStart_;       // content's anchoredPosition at the drag's start
  Vector2 previousPosition_;   // content position at the last LateUpdate
  Rect previousView_, previousContent_;
  bool hasPrevious_ = false;
};

}  // namespace pb
