#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace pb {

class GameObject;
struct Touch;

// Turns the frame's pointer input into interface events (see EventHandlers.h), in the
// PointerEvents phase, after the fixed steps and before Update. Each finger is a pointer of
// its own (pointerId = finger id); the mouse's primary button is the pointer
// PointerEventData::kMousePointerId. While any finger is on the screen the mouse sends no
// presses or drags (a platform that also reports touches as mouse presses must not press
// twice), but what lies under the mouse is still tracked.
//
// A pointer casts against every canvas (UISystem::Raycast); its event target is the
// top-most hit. It casts again only when it moved, was pressed or released, or the interface
// changed under it (Runtime::interfaceChanges().placement): a still pointer over a still
// interface keeps what it hit. A press on an object that has no selectable control clears
// the selection. A cancelled touch sends up and end-drag but neither click nor drop.
class EventSystem : public Service {
 public:
  explicit EventSystem(Runtime& runtime);
  ~EventSystem() override;

  bool enabled = true;
  // Pixels a pressed pointer must move before a drag begins.
  float pixelDragThreshold = 10.0f;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Sends Deselect to the old and Select to the new object. Ignored (with a warning) when
  // called from inside a Select or Deselect handler.
  void SetSelectedGameObject(GameObject* object);
  bool alreadySelecting() const { return selecting_; }

  // True when the mouse pointer was over a graphic in this frame's pointer pass.
  bool IsPointerOverGameObject() const { return IsPointerOverGameObject(PointerEventData::kMousePointerId); }
  // The same for a pointer id: a finger id, or kMousePointerId. A finger that lifted this
  // frame still answers for this frame.
  bool IsPointerOverGameObject(int pointerId) const;

  // Every graphic under the point, top-most first, as laid out at the last layout pass (the
  // pointer pass, drawing) plus any rectangle changed since.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

  // The tracked state of a pointer, or null when it is not known (a finger not down).
  const PointerEventData* GetPointerEventData(int pointerId) const;
  // Casts made for pointers in the pointer passes so far (for tests and benchmarks).
  std::uint64_t pointerCasts() const { return pointerCasts_; }

  // The PointerEvents phase hook: one pass over this frame's input.
  void Process();

 private:
  // A pointer and the interface change count its last cast saw.
  struct Tracked {
    PointerEventData data;
    std::uint64_t castAt = 0;
    bool cast = false;
  };
  void ProcessTouch(const Touch& touch);
  void ProcessMouse(bool sendPresses);
  // Casts unless the pointer is `still` and nothing changed since its last cast.
  void CastFor(Tracked& pointer, bool still);
  void ProcessPress(PointerEventData& data, bool pressed, bool released, bool cancelled);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* pressedOver);

  Runtime& runtime_;
  int hook_ = 0;
  std::map<int, Tracked> touches_;
  Tracked mouse_;
  bool mouseSeen_ = false;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::vector<RaycastResult> hits_;  // reused between casts
  std::uint64_t pointerCasts_ = 0;
};

}  // namespace pb
