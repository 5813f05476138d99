#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RaycastResult.h"

namespace pb {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace pb
class PlayerChoiceSlot;

// One player's token on the character-selection screen. A token is placed on a character
// slot by dragging it there, by tapping it (it lights up) and then a slot, or by tapping a
// free slot (which goes to the lowest-numbered player still in the row); tapping a slot that
// holds a token sends the token back to its row.
class CharacterSelectDrag : public pb::Behaviour,
                            public pb::IPointerDownHandler,
                            public pb::IBeginDragHandler,
                            public pb::IDragHandler,
                            public pb::IEndDragHandler {
 public:
  static constexpr int kMaxPlayers = 6;
  // What all tokens of one selection screen share (one per runtime).
  struct Selection : pb::Service {
    explicit Selection(pb::Runtime&) {}
    // Players of the current selection (the player-count carousel's index + 2).
    std::int32_t playerCount = 2;
    // One "placed" flag per player index.
    std::array<bool, kMaxPlayers> arePlayersSelected{};
  };
  static Selection& Shared(pb::Runtime& runtime) { return runtime.GetService<Selection>(); }

  // Made non-interactive while the token is dragged.
  pb::Ref<pb::Button> backArrow;
  // Largest movement, in pixels, of a touch in its last frame for its release to be a tap.
  float tapThreshold = 1.0f;
  // The copy that follows the finger during a drag: an image with a label child.
  std::shared_ptr<const pb::Prefab> DragPrefab;
  // The slots a dragged token can be dropped on, in the order they are tested.
  std::vector<pb::Ref<PlayerChoiceSlot>> Choices;
  // 0-based player index, 0..5.
  std::int32_t player = 0;
  pb::AudioClipPtr selectedSFX;
  pb::AudioClipPtr placedSFX;
  // Drag copies are made under it; its left anchor gives xAnchorOffset.
  pb::Ref<pb::GameObject> parent;
  pb::Ref<pb::Canvas> canvas;

  pb::Ref<pb::RectTransform> currentDragging;
  pb::Ref<pb::Image> image;
  pb::Ref<pb::Text> textMesh;
  pb::Ref<pb::Image> glowImage;
  pb::Color originalColor;
  pb::Color transparentColor{0.0f, 0.0f, 0.0f, 0.0f};
  float xAnchorOffset = 0.0f;
  bool isPlayerTokenClicked = false;
  bool dragging = false;
  bool dragFrameSkipped = true;
  bool hidden = false;

 protected:
  // Takes the token's parts and colour and re-creates the shared placed flags.
  void Awake() override;
  // Shows the token in its row, highlight off.
  void OnEnable() override;
  // Release handling: taps and clicks on tokens and slots.
  void Update() override;

 public:
  void ShowToken();
  void HideToken();
  void HideGlowImage();
  // Places this token on the slot.
  void SetSelectedCharacter(PlayerChoiceSlot& slot);
  // Lowest player index below the shared player count whose token is not placed, or -1.
  std::int32_t GetCurrentLowestPlayer() const;
  // The slot under the pointer (the last hit that names one), if any.
  bool WasCharacterSelected(PlayerChoiceSlot*& slot) const;
  // This token is hit before any slot.
  bool WasSelfClicked() const;
  std::vector<pb::RaycastResult> GetClickResult() const;
  bool IsTap() const;
  // Strict overlap of two interface rectangles as screen rectangles; the adjustments widen
  // (or, negative, narrow) each rectangle's width and height in pixels.
  bool AreRectsOverlapping(const pb::RectTransform& rect1, const pb::RectTransform& rect2, pb::Vector2 pivot1,
                           pb::Vector2 pivot2, pb::Vector2 sizeAdjustment1, pb::Vector2 sizeAdjustment2) const;
  void OnPointerDown(pb::PointerEventData&) override {}
  void OnBeginDrag(pb::PointerEventData& eventData) override;
  void OnDrag(pb::PointerEventData& eventData) override;
  void OnEndDrag(pb::PointerEventData& eventData) override;

 private:
  void SelectSelf();
  pb::Vector2 PointerPosition() const;
  float CanvasScale() const;
  // A hit object that stands for a slot: named "PlayerSlot", or containing "CharacterBackground".
  static PlayerChoiceSlot* SlotOf(pb::GameObject& hit);
  bool& placed();
};
