#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"

namespace pb {
class Button;
class GameObject;
class GraphicRaycaster;
class RectTransform;
class ScrollRect;
}  // namespace pb

// Carries the index of the entry a carousel rests on.
using CarouselSelectionChangedEvent = pb::UIEvent<std::int32_t>;

// A vertical carousel of choices (boards, player counts). The player flicks its scroll view;
// once the finger is off and the scroll has slowed to minScrollRectVelocity, the entry nearest
// the centre marker snaps into place, the highlight lights and the continue button is enabled.
// Whenever the scroll position changes the entry under the centre is reported through
// selectionChanged (with a click and a light haptic tick when it is a new entry).
class VerticalCarouselSelect : public pb::Behaviour {
 public:
  pb::Ref<pb::Button> continueBtn;
  // Enable the continue button after every snap, not only for playable boards.
  bool overrideIndex = false;
  pb::Ref<pb::ScrollRect> scrollRect;
  float scrollRectMaxVelocity = 300.0f;
  float minScrollRectVelocity = 5.0f;
  // The scroll view's content; its children are the entries, entry 0 at the top.
  pb::Ref<pb::GameObject> content;
  pb::Ref<pb::GameObject> contentCenter;
  // Spacing of the entries along the scroll axis, canvas units; equals the layout's spacing.
  float yPositionAdjustement = 100.0f;
  CarouselSelectionChangedEvent selectionChanged;
  pb::Ref<pb::GraphicRaycaster> raycaster;
  pb::Ref<pb::GameObject> glow;
  pb::AudioClipPtr clickClip;
  // Whether a board can be played yet (its scene exists); unset, every index up to the
  // menu's playable limit can.
  std::function<bool(std::int32_t)> isPlayable;

  std::vector<pb::Ref<pb::GameObject>> selectOptions;
  std::vector<float> yPositionsOfItems;
  pb::Ref<pb::RectTransform> contentRect;
  std::int32_t currentSelected = 0;
  pb::Tween easeToSelectTweener;
  bool hasTweened = true;

 protected:
  // Collects the entries, centres an even count, computes the snap positions and starts the
  // first (silent) report.
  void Start() override;
  void OnEnable() override;
  // Holds the carousel while a finger is on it, snaps it once released and slow, and limits
  // its speed.
  void Update() override;

 public:
  // First report, 0.1 s after the start step: no sound, no haptic.
  pb::Routine InitializeValue();
  // The entry nearest the centre marker in the x-y plane; the lower index on a tie.
  std::int32_t GetSelectedItem() const;
  // The pointer (the touch, on a touch screen) is over the scroll view's own object.
  bool IsClicked() const;
  // Wired to the scroll view's value-changed event: reports the entry under the centre and
  // keeps the content within half its height of the centre.
  void UpdateSelectItemsOrder();
  // Snap target of an entry (the content's anchored y that centres it); for tests and the
  // autoplayer.
  float PositionOf(std::int32_t index) const;

 private:
  bool started_ = false;
  bool reported_ = false;  // the first report has been made
};
