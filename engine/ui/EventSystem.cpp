/*
 * Turns each frame's touches and mouse state into handler calls on interface objects. Process
 * brings the layout up to date, then each pointer is cast, its press or release dispatched, its
 * hover updated and its drag advanced. What must last between frames sits in the pointer's
 * PointerEventData, which is how a release finds the object that took the press. Handlers may
 * destroy objects midway, so targets are held in Ref and several are tested again after a call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UISystem.h"

namespace pb {

namespace {

// Two presses on one object within this many seconds count as a double click.
constexpr double kMultiClickSeconds = 0.3;

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {
  // Never touch UISystem here: UISystem's constructor makes this service.
  hook_ = runtime.AddPhaseHook(FramePhase::PointerEvents, [this] { Process(); });
}

// The hook's lambda captures this, so it must not outlive the service.
EventSystem::~EventSystem() { runtime_.RemovePhaseHook(hook_); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selecting_) {
    runtime_.log().Warning("Attempting to select " + (object ? object->name : std::string("nothing")) +
                           " while already selecting an object.");
    return;
  }
  if (object == selected_.get()) return;
  selecting_ = true;
  BaseEventData data;
  // selected_ changes before either handler runs, so OnDeselect already sees the new selection;
  // the old object is kept here for its call.
  Ref<GameObject> previous = selected_;
  selected_ = object;
  ExecuteEvents::Execute<IDeselectHandler>(previous.get(), data, &IDeselectHandler::OnDeselect);
  ExecuteEvents::Execute<ISelectHandler>(selected_.get(), data, &ISelectHandler::OnSelect);
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* data = GetPointerEventData(pointerId);
  return data && data->pointerCurrentRaycast.isValid();
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
  // mouse_ exists from construction, so mouseSeen_ tells whether it has held real input yet.
  if (pointerId == PointerEventData::kMousePointerId) return mouseSeen_ ? &mouse_.data : nullptr;
  auto it = touches_.find(pointerId);
  return it == touches_.end() ? nullptr : &it->second.data;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> results;
  runtime_.GetService<UISystem>().Raycast(screenPoint, results);
  return results;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  runtime_.GetService<UISystem>().Raycast(eventData.position, results);
}

void EventSystem::Process() {
  if (!enabled) return;
  // Layout comes first so the casts below test up-to-date rectangles.
  runtime_.GetService<UISystem>().UpdateLayout();
  const Input& input = runtime_.input();
  // Fingers lifted last frame are forgotten now, having answered for their last frame.
  for (auto it = touches_.begin(); it != touches_.end();) {
    bool down = std::any_of(input.touches().begin(), input.touches().end(),
                            [&](const Touch& t) { return t.fingerId == it->first; });
    it = down ? std::next(it) : touches_.erase(it);
  }
  // A copy: handlers may do anything, but the frame's touches are fixed.
  std::vector<Touch> touches = input.touches();
  for (const Touch& t : touches) ProcessTouch(t);
  // A touch in its last frame still counts here, so the mouse gets no press, hover or drag events
  // until the list is empty.
  ProcessMouse(touches.empty());
}

void EventSystem::CastFor(Tracked& pointer, bool still) {
  // The count is read before the cast, so a change made during it leads to a new cast next time.
  const std::uint64_t now = runtime_.interfaceChanges().placement;
  if (still && pointer.cast && pointer.castAt == now) return;
  runtime_.GetService<UISystem>().Raycast(pointer.data.position, hits_);
  // An empty result replaces the last hit, so a pointer that left the interface keeps no stale
  // target.
  pointer.data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  pointer.castAt = now;
  pointer.cast = true;
  ++pointerCasts_;
}

void EventSystem::ProcessTouch(const Touch& touch) {
  auto [it, fresh] = touches_.try_emplace(touch.fingerId);
  Tracked& pointer = it->second;
  PointerEventData& data = pointer.data;
  bool pressed = touch.phase == TouchPhase::Began;
  bool cancelled = touch.phase == TouchPhase::Canceled;
  // A cancel takes the release path too, so press and drag state is cleared; `cancelled` then
  // holds back click and drop.
  bool released = touch.phase == TouchPhase::Ended || cancelled;
  if (fresh) {
    data.pointerId = touch.fingerId;
    data.position = touch.position;
  }
  // Must be worked out before data.position is overwritten below, or the comparison would always
  // succeed.
  const bool still = !fresh && touch.phase == TouchPhase::Stationary && touch.position == data.position;
  data.button = PointerButton::Left;
  data.delta = pressed || fresh ? Vector2{} : touch.position - data.position;
  data.position = touch.position;
  CastFor(pointer, still);
  // A finger first seen in a later phase (its press came before this system existed) is not
  // pressed; it only moves over things.
  ProcessPress(data, pressed, released && !fresh, cancelled);
  if (!released) {
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
    ProcessDrag(data);
  } else {
    // A lifted finger hovers over nothing. This runs after ProcessPress, so Exit follows Up and
    // Click.
    HandleEnterExit(data, nullptr);
  }
}

void EventSystem::ProcessMouse(bool sendPresses) {
  const Input& input = runtime_.input();
  // Without a mouse there is no pointer to cast for (a touch screen, a headless run): the
  // cast over the whole interface would be made for nobody every frame.
  if (!input.mousePresent()) return;
  PointerEventData& data = mouse_.data;
  Vector2 position = input.mousePosition();
  // A button change counts as not still, so a press or release is cast afresh even when the mouse
  // has not moved.
  const bool still = mouseSeen_ && position == data.position && !input.GetMouseButtonDown(0) &&
                     !input.GetMouseButtonUp(0);
  data.pointerId = PointerEventData::kMousePointerId;
  data.button = PointerButton::Left;
  data.delta = mouseSeen_ ? position - data.position : Vector2{};
  data.position = position;
  mouseSeen_ = true;
  // The cast comes before the early return, so IsPointerOverGameObject keeps answering for the
  // mouse while fingers are down.
  CastFor(mouse_, still);
  if (!sendPresses) return;
  ProcessPress(data, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), false);
  HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
  ProcessDrag(data);
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressedOver) {
  // Pressing a child of the selected control finds that same control and keeps the selection;
  // pressing elsewhere clears it. Nothing new is selected here.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(pressedOver);
  if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool cancelled) {
  using namespace ExecuteEvents;
  Ref<GameObject> over = data.pointerCurrentRaycast.gameObject;
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    // Reset at each press, before OnInitializePotentialDrag, so that handler can turn the
    // threshold off for this press.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over.get());
    // A finger's first contact has had no hover yet, so Enter is sent here to come before Down.
    if (data.pointerEnter.get() != over.get()) HandleEnterExit(data, over.get());

    Ref<GameObject> pressedObject = ExecuteHierarchy<IPointerDownHandler>(over.get(), data, &IPointerDownHandler::OnPointerDown);
    // With no Down handler, the nearest click handler takes the press, so a component that handles
    // only clicks can still match at release.
    if (!pressedObject) pressedObject = GetEventHandler<IPointerClickHandler>(over.get());
    double now = runtime_.time().unscaledTime();
    // The gap is measured from the previous press: presses on one object at 1.0, 1.2 and 1.6 s
    // count 1, 2, then 1 again, since 0.4 s is too long.
    if (pressedObject && pressedObject == data.lastPress && now - data.clickTime < kMultiClickSeconds)
      ++data.clickCount;
    else
      data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressedObject;
    data.rawPointerPress = over;
    data.lastPress = pressedObject;
    // The drag receiver is chosen at the press, before any drag exists, and may be another object
    // than the pressed one, such as a list around a button.
    data.pointerDrag = GetEventHandler<IDragHandler>(over.get());
    if (data.pointerDrag)
      Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(), data,
                                               &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
  if (released) {
    Ref<GameObject> pressedObject = data.pointerPress;
    Execute<IPointerUpHandler>(pressedObject.get(), data, &IPointerUpHandler::OnPointerUp);
    // A click needs the handler under the release to be the object that took the press. Sliding
    // between two children of one button still clicks; ending on a neighbouring button does not.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over.get());
    if (!cancelled && pressedObject && pressedObject.get() == clickHandler && data.eligibleForClick)
      Execute<IPointerClickHandler>(pressedObject.get(), data, &IPointerClickHandler::OnPointerClick);
    // pointerDrag is set by a mere press, so `dragging` decides whether Drop and EndDrag are sent.
    // Read now, because both are cleared below.
    bool wasDragging = data.pointerDrag && data.dragging;
    if (!cancelled && wasDragging) ExecuteHierarchy<IDropHandler>(over.get(), data, &IDropHandler::OnDrop);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // The receiver is kept in a local because the state is cleared before OnEndDrag, whose handler
    // sees the drag as already over.
    Ref<GameObject> dragged = data.pointerDrag;
    data.dragging = false;
    data.pointerDrag = nullptr;
    if (wasDragging) Execute<IEndDragHandler>(dragged.get(), data, &IEndDragHandler::OnEndDrag);
  }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  using namespace ExecuteEvents;
  if (!data.pointerDrag || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    // Squared lengths save a square root: at a threshold of 10, a move of (6, 8) gives 100, which
    // is not below 100, so the drag begins.
    float moved = (data.position - data.pressPosition).sqrMagnitude();
    if (data.useDragThreshold && moved < pixelDragThreshold * pixelDragThreshold) return;
    // `dragging` is set first so a begin-drag handler sees the drag under way.
    data.dragging = true;
    Execute<IBeginDragHandler>(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
    // The begin handler may have destroyed or cleared the receiver.
    if (!data.pointerDrag) return;
  }
  // A drag that started on a pressed object other than the drag receiver releases that press:
  // a drag through a list must not also press the button it started on.
  if (data.pointerPress && data.pointerPress != data.pointerDrag) {
    Execute<IPointerUpHandler>(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
    // Keeps the later release from clicking the object the drag has left.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  using namespace ExecuteEvents;
  if (!newEnter) {
    // Hover is cleared before the Exit calls, so handlers see the pointer as already gone; the
    // copy keeps the loop safe from changes to data.hovered.
    auto leaving = data.hovered;
    data.hovered.clear();
    data.pointerEnter = nullptr;
    for (auto& h : leaving) Execute<IPointerExitHandler>(h.get(), data, &IPointerExitHandler::OnPointerExit);
    return;
  }
  if (data.pointerEnter.get() == newEnter) return;
  std::vector<Ref<GameObject>> chain;
  // Hover covers the target and all its ancestors, nearest first.
  for (Transform* t = &newEnter->transform(); t; t = t->parent()) chain.emplace_back(&t->gameObject());
  auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& x) { return x == o; });
  };
  auto previous = data.hovered;
  data.hovered = chain;
  data.pointerEnter = newEnter;
  // Only the difference between the chains is notified, exits first. Moving from one button to
  // another in the same panel sends Exit to the first and Enter to the second; the panel is in
  // both chains and hears nothing.
  for (auto& h : previous)
    if (h && !contains(chain, h)) Execute<IPointerExitHandler>(h.get(), data, &IPointerExitHandler::OnPointerExit);
  for (auto& c : chain)
    if (c && !contains(previous, c)) Execute<IPointerEnterHandler>(c.get(), data, &IPointerEnterHandler::OnPointerEnter);
}

}  // namespace pb
