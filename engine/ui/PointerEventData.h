#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace pb {

enum class PointerButton { Left, Right, Middle };

// What every interface event carries.
struct BaseEventData {
  // A handler may set it to mark the event as dealt with; the event system does not read it.
  bool used = false;
  void Use() { used = true; }
};

// The state of one pointer (the mouse, or one finger) as the event system tracks it from
// press to release, handed to the pointer handlers. Positions are screen pixels, origin
// bottom-left. The objects are the ones the events went to (null once destroyed).
struct PointerEventData : BaseEventData {
  static constexpr int kMousePointerId = -1;

  int pointerId = kMousePointerId;  // the finger id of a touch
  PointerButton button = PointerButton::Left;
  Vector2 position;
  Vector2 delta;           // movement since the previous frame
  Vector2 pressPosition;   // where the current press began
  RaycastResult pointerCurrentRaycast;  // the top-most graphic under the pointer this frame
  RaycastResult pointerPressRaycast;    // the one under it when the press began
  Ref<GameObject> pointerEnter;   // the object the pointer is over (hit object)
  Ref<GameObject> pointerPress;   // the object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
  Ref<GameObject> lastPress;      // the previous press's object (for clickCount)
  Ref<GameObject> pointerDrag;    // the object that receives the drag events
  std::vector<Ref<GameObject>> hovered;  // pointerEnter and its parents
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;        // presses on the same object each within 0.3 s of the last
  double clickTime = 0.0;    // unscaled seconds of the last press

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace pb
