/*
 * Places a player's token on a character slot, by dragging or by tapping. A drag moves a temporary
 * copy and tests it against Choices at the end; a tap is handled in Update, which stands aside
 * during a drag. Both ways end in SetSelectedCharacter, which hands the token to the slot, hides
 * it and sets its flag in the shared selection. The tokens use those flags to find the lowest
 * player not yet placed. Awake must capture originalColor before ShowToken restores it.
 */
#include "game/menu/CharacterSelectDrag.h"

#include "engine/core/GameObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/menu/PlayerChoiceSlot.h"
#include "game/services/AudioManager.h"

bool& CharacterSelectDrag::placed() {
  // A player number outside the range falls back to entry 0.
  const auto index = static_cast<std::size_t>(player >= 0 && player < kMaxPlayers ? player : 0);
  return Shared(runtime()).arePlayersSelected[index];
}

void CharacterSelectDrag::Awake() {
  if (!image) image = GetComponent<pb::Image>();
  if (!textMesh) textMesh = GetComponentInChildren<pb::Text>(true);
  if (!glowImage && transform().childCount() > 1)
    glowImage = transform().GetChild(1)->gameObject().GetComponent<pb::Image>();
  if (image) originalColor = image->color;
  // The parent's left anchor in pixels: 0.25 on a screen 1920 wide gives 480, which OnDrag
  // subtracts from the pointer.
  if (parent) xAnchorOffset = pb::RectTransform::Of(*parent).anchorMin().x * static_cast<float>(runtime().screen().width);
  // The array is shared, so each waking token clears the flags of all players.
  Shared(runtime()).arePlayersSelected.fill(false);
}

void CharacterSelectDrag::OnEnable() {
  ShowToken();
  HideGlowImage();
}

void CharacterSelectDrag::ShowToken() {
  if (image) image->color = originalColor;
  if (textMesh) textMesh->gameObject().SetActive(true);
  hidden = false;
  placed() = false;
}

// The object stays active, just transparent, so its Update still runs and can take the token off
// its slot.
void CharacterSelectDrag::HideToken() {
  if (image) image->color = transparentColor;
  if (textMesh) textMesh->gameObject().SetActive(false);
  hidden = true;
}

void CharacterSelectDrag::HideGlowImage() {
  runtime().log().Info("HIDING");
  if (glowImage) glowImage->gameObject().SetActive(false);
}

void CharacterSelectDrag::SetSelectedCharacter(PlayerChoiceSlot& slot) {
  // A drag leaves the image transparent, so the colour is restored before the slot receives it.
  if (image) image->color = originalColor;
  if (textMesh) textMesh->gameObject().SetActive(true);
  slot.SetPlayer(player, image ? image->color : originalColor, gameObject());
  isPlayerTokenClicked = false;
  HideToken();
  HideGlowImage();
  if (AudioManager* audio = AudioManager::Instance(runtime())) audio->PlaySFXClip(placedSFX);
  runtime().GetService<pb::Haptics>().PlayPreset(pb::HapticPreset::Selection);
  placed() = true;
}

std::int32_t CharacterSelectDrag::GetCurrentLowestPlayer() const {
  const Selection& shared = Shared(runtime());
  // With three players and just player 0 placed this gives 1; with all placed, -1.
  for (std::int32_t i = 0; i < shared.playerCount && i < kMaxPlayers; ++i)
    if (!shared.arePlayersSelected[static_cast<std::size_t>(i)]) return i;
  return -1;
}

pb::Vector2 CharacterSelectDrag::PointerPosition() const {
  const auto& input = runtime().input();
  return input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
}

// OnDrag divides by this, so a missing canvas or a scale of zero gives 1.
float CharacterSelectDrag::CanvasScale() const { return canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f; }

std::vector<pb::RaycastResult> CharacterSelectDrag::GetClickResult() const {
  std::vector<pb::RaycastResult> hits;
  pb::PointerEventData data;
  data.position = PointerPosition();
  if (canvas) {
    if (auto* raycaster = canvas->GetComponent<pb::GraphicRaycaster>()) {
      raycaster->Raycast(data, hits);
      return hits;
    }
  }
  // Without a canvas or its raycaster, the UI system's own raycast answers instead.
  runtime().GetService<pb::UISystem>().Raycast(data.position, hits);
  return hits;
}

PlayerChoiceSlot* CharacterSelectDrag::SlotOf(pb::GameObject& hit) {
  if (hit.name == "PlayerSlot") return hit.GetComponent<PlayerChoiceSlot>();
  if (hit.name.find("CharacterBackground") != std::string::npos) return hit.GetComponentInChildren<PlayerChoiceSlot>();
  return nullptr;
}

bool CharacterSelectDrag::WasCharacterSelected(PlayerChoiceSlot*& slot) const {
  slot = nullptr;
  // No early exit: when several hits lead to a slot, the last one wins.
  for (const auto& hit : GetClickResult())
    if (hit.gameObject)
      if (PlayerChoiceSlot* found = SlotOf(*hit.gameObject)) slot = found;
  return slot != nullptr;
}

bool CharacterSelectDrag::WasSelfClicked() const {
  for (const auto& hit : GetClickResult()) {
    if (!hit.gameObject) continue;
    if (hit.gameObject.get() == &gameObject()) return true;
    // A slot listed before the token takes the click.
    if (SlotOf(*hit.gameObject)) return false;
  }
  return false;
}

bool CharacterSelectDrag::IsTap() const {
  const auto& input = runtime().input();
  if (input.touchCount() == 0) return false;
  const pb::Touch& touch = input.GetTouch(0);
  const float moved = touch.deltaPosition.magnitude();
  runtime().log().Info(std::to_string(moved));
  return input.touchCount() == 1 && touch.phase == pb::TouchPhase::Ended && moved < tapThreshold;
}

void CharacterSelectDrag::Update() {
  if (dragging) return;
  // OnBeginDrag clears this flag, so the first free frame after a drag is skipped and the release
  // that ended it is not taken for a tap.
  if (!dragFrameSkipped) {
    dragFrameSkipped = true;
    return;
  }
  if (!runtime().input().GetMouseButtonUp(0) && !IsTap()) return;
  PlayerChoiceSlot* slot = nullptr;
  const bool overSlot = WasCharacterSelected(slot);
  // This token already sits in the tapped slot: the tap takes it off.
  if (overSlot && slot->GetPlayerSelectObject() == &gameObject()) {
    slot->UnSetPlayer();
    placed() = false;
    return;
  }
  // A tap on a free slot needs no selected token: each token runs this test, and the one with the
  // lowest unplaced player takes the slot.
  if (overSlot && !slot->IsPicked() && GetCurrentLowestPlayer() == player) {
    SetSelectedCharacter(*slot);
    return;
  }
  if (WasSelfClicked()) {
    SelectSelf();
    return;
  }
  if (!isPlayerTokenClicked) return;
  // A selected token goes to the slot even if it is picked already or a lower player is still
  // waiting.
  if (overSlot) {
    SetSelectedCharacter(*slot);
    return;
  }
  isPlayerTokenClicked = false;
  if (glowImage) glowImage->gameObject().SetActive(false);
}

void CharacterSelectDrag::SelectSelf() {
  if (hidden) return;
  isPlayerTokenClicked = !isPlayerTokenClicked;
  if (glowImage) glowImage->gameObject().SetActive(isPlayerTokenClicked);
  if (isPlayerTokenClicked)
    if (AudioManager* audio = AudioManager::Instance(runtime())) audio->PlaySFXClip(selectedSFX);
  runtime().GetService<pb::Haptics>().PlayPreset(pb::HapticPreset::Selection);
}

void CharacterSelectDrag::OnBeginDrag(pb::PointerEventData&) {
  if (hidden || !DragPrefab || !parent) return;
  dragging = true;
  dragFrameSkipped = false;
  pb::GameObject& copy = runtime().Instantiate(DragPrefab, &parent->transform());
  auto& copyRect = pb::RectTransform::Of(copy);
  if (auto* copyImage = copy.GetComponent<pb::Image>()) {
    copyImage->color = image ? image->color : originalColor;
    if (copyImage->sprite) copyImage->SetNativeSize();
  }
  if (auto* copyText = copy.GetComponentInChildren<pb::Text>(true); copyText && textMesh) copyText->text = textMesh->text;
  copyRect.SetAnchoredPosition(pb::RectTransform::Of(gameObject()).anchoredPosition());
  currentDragging = &copyRect;
  // HideToken is not used here, as it sets hidden and OnDrag and OnEndDrag would then return at
  // once.
  if (image) image->color = transparentColor;
  if (textMesh) textMesh->gameObject().SetActive(false);
  if (backArrow) backArrow->interactable = false;
}

void CharacterSelectDrag::OnDrag(pb::PointerEventData&) {
  if (!currentDragging || hidden) return;
  const pb::Vector2 pointer = PointerPosition();
  const float scale = CanvasScale();
  // With an offset of 480 and a canvas scale of 2, a pointer at x 960 gives 240.
  currentDragging->SetAnchoredPosition({(pointer.x - xAnchorOffset) / scale, pointer.y / scale});
}

void CharacterSelectDrag::OnEndDrag(pb::PointerEventData&) {
  if (!currentDragging || hidden) return;
  pb::RectTransform& copy = *currentDragging;
  PlayerChoiceSlot* target = nullptr;
  for (const auto& choice : Choices) {
    if (!choice) continue;
    pb::Transform* slotParent = choice->transform().parent();
    if (!slotParent) continue;
    auto* slotRect = slotParent->gameObject().GetComponent<pb::RectTransform>();
    // The first overlapping choice in list order wins. The copy's width counts 200 pixels less, so
    // a layout width of 150 at canvas scale 2 is tested as 100.
    if (slotRect && AreRectsOverlapping(*slotRect, copy, slotRect->pivot(), copy.pivot(), {0.0f, 0.0f}, {-200.0f, 0.0f})) {
      target = choice.get();
      break;
    }
  }
  runtime().Destroy(copy.gameObject());
  currentDragging = nullptr;
  if (target) {
    SetSelectedCharacter(*target);
  } else {
    // Dropped on no slot: the token reappears in its old place.
    if (image) image->color = originalColor;
    if (textMesh) textMesh->gameObject().SetActive(true);
  }
  dragging = false;
  if (backArrow) backArrow->interactable = true;
}

bool CharacterSelectDrag::AreRectsOverlapping(const pb::RectTransform& rect1, const pb::RectTransform& rect2,
                                              pb::Vector2 pivot1, pb::Vector2 pivot2, pb::Vector2 sizeAdjustment1,
                                              pb::Vector2 sizeAdjustment2) const {
  const float k = CanvasScale();
  auto toScreen = [k](const pb::RectTransform& r, pb::Vector2 pivot, pb::Vector2 adjust) {
    const pb::Rect drawn = r.screenRect();
    // The pivot's place on the screen stands for the rectangle's world position.
    const pb::Vector2 at{drawn.x + r.pivot().x * drawn.width, drawn.y + r.pivot().y * drawn.height};
    const pb::Vector3 scale = r.transform().localScale();
    const pb::Rect layout = r.rect();
    const float w = layout.width * k + adjust.x;
    const float h = layout.height * k + adjust.y;
    return pb::Rect{at.x - pivot.x * w * scale.x, at.y - pivot.y * h * scale.y, w, h};
  };
  const pb::Rect a = toScreen(rect1, pivot1, sizeAdjustment1);
  const pb::Rect b = toScreen(rect2, pivot2, sizeAdjustment2);
  // Strict comparisons, so rectangles that just share an edge do not overlap.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
