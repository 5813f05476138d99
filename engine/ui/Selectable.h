#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"

namespace pb {

class Graphic;

// The colours a control's target graphic is tinted with in each state (multiplied into the
// graphic's own colour through its tint).
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.0f;
};

// The base of the controls (Button, Toggle). A control reacts only while it is interactable:
// its own flag is set and every canvas group above it (up to one ignoring its parents) is
// interactable. A press on an interactable control makes it the event system's selected
// object. Its state (normal, highlighted under the mouse, pressed, selected, disabled) tints
// targetGraphic (when unset, the graphic on its own object) in LateUpdate.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  State currentState() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void ApplyTint();

 private:
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool selected_ = false;
  mutable CanvasGroup::Chain groups_;  // asked every frame, by the tint
};

}  // namespace pb
