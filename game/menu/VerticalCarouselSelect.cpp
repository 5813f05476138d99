/*
 * Picks one entry from a vertical strip that the player scrolls past a centre marker. Start
 * collects the entries and their snap positions, and a delayed first report fills currentSelected.
 * After that UpdateSelectItemsOrder keeps currentSelected in step with the scroll, and Update
 * reads it to decide where to snap. hasTweened is the latch between them: a touch on the scroll
 * view clears it and the snap sets it, so each release snaps once. The continue button goes dark
 * on that touch and comes back when the snap ends on an entry that may be continued with.
 */
#include "game/menu/VerticalCarouselSelect.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITweens.h"
#include "game/menu/MainMenuController.h"
#include "game/services/AudioManager.h"

void VerticalCarouselSelect::OnEnable() {
  // A carousel hidden before its first report (its screen put away) reports when shown again.
  if (started_ && !reported_) StartRoutine(InitializeValue());
}

void VerticalCarouselSelect::Start() {
  started_ = true;
  selectOptions.clear();
  yPositionsOfItems.clear();
  if (content) {
    for (pb::Transform* child : content->transform().children()) selectOptions.emplace_back(&child->gameObject());
    contentRect = &pb::RectTransform::Of(*content);
  }
  StartRoutine(InitializeValue());
  const auto n = static_cast<int>(selectOptions.size());
  // With an even count no entry snaps at 0, so the content moves half a spacing to put one under
  // the centre. Four entries 100 apart snap at -150, -50, 50 and 150, and the shift to -50 rests
  // on entry 1.
  if (contentRect && n % 2 == 0) contentRect->SetAnchoredPositionY(-yPositionAdjustement / 2.0f);
  for (int i = 0; i < n; ++i)
    yPositionsOfItems.push_back((static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * yPositionAdjustement);
}

pb::Routine VerticalCarouselSelect::InitializeValue() {
  // Until the first report the record may still hold another choice: continuing now would
  // start what the record says, not what the carousel shows.
  if (continueBtn) continueBtn->interactable = false;
  co_await pb::Seconds{0.1f};
  const std::int32_t selected = GetSelectedItem();
  selectionChanged.Invoke(selected);
  // Stored here so that a later scroll event on the same entry counts as no change and stays
  // silent.
  currentSelected = selected;
  reported_ = true;
  const bool playable = selected <= MainMenuController::currentlyPlayableIndex && (!isPlayable || isPlayable(selected));
  if (continueBtn) continueBtn->interactable = playable || overrideIndex;
}

std::int32_t VerticalCarouselSelect::GetSelectedItem() const {
  if (!contentCenter) return 0;
  const pb::Vector3 centre = contentCenter->transform().position();
  std::int32_t best = 0;
  float bestDistance = INFINITY;
  for (std::size_t i = 0; i < selectOptions.size(); ++i) {
    // A missing entry is skipped but keeps its index, so the other indices still match
    // yPositionsOfItems.
    if (!selectOptions[i]) continue;
    const pb::Vector3 p = selectOptions[i]->transform().position();
    const float distance = std::hypot(p.x - centre.x, p.y - centre.y);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<std::int32_t>(i);
    }
  }
  return best;
}

bool VerticalCarouselSelect::IsClicked() const {
  if (!raycaster || !scrollRect) return false;
  pb::PointerEventData data;
  const auto& input = runtime().input();
  data.position = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
  std::vector<pb::RaycastResult> hits;
  raycaster->Raycast(data, hits);
  for (const auto& hit : hits)
    if (hit.gameObject.get() == &scrollRect->gameObject()) return true;
  return false;
}

void VerticalCarouselSelect::UpdateSelectItemsOrder() {
  const std::int32_t selected = GetSelectedItem();
  // Listeners run before currentSelected changes, so one that reads it still sees the previous
  // entry. They are called even when the entry is unchanged.
  selectionChanged.Invoke(selected);
  if (selected != currentSelected) {
    if (AudioManager* audio = AudioManager::Instance(runtime())) audio->PlaySFXClip(clickClip);
    runtime().GetService<pb::Haptics>().PlayEmphasis(0.3f, 0.5f);
  }
  if (contentRect) {
    const float half = contentRect->rect().height / 2.0f;
    const float y = contentRect->anchoredPosition().y;
    if (y < -half) contentRect->SetAnchoredPositionY(-half);
    else if (y > half) contentRect->SetAnchoredPositionY(half);
  }
  currentSelected = selected;
}

float VerticalCarouselSelect::PositionOf(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= yPositionsOfItems.size()) return 0.0f;
  return yPositionsOfItems[static_cast<std::size_t>(index)];
}

void VerticalCarouselSelect::Update() {
  if (!scrollRect) return;
  const auto& input = runtime().input();
  if (input.touchCount() == 1 && IsClicked()) {
    if (continueBtn) continueBtn->interactable = false;
    hasTweened = false;
    // A snap still running would pull the content against the finger.
    easeToSelectTweener.Kill();
    if (glow) glow->SetActive(false);
  }
  pb::Vector2& velocity = scrollRect->velocity;
  if (input.touchCount() == 0 && velocity.magnitude() <= minScrollRectVelocity && !hasTweened) {
    // Leftover speed would keep scrolling the content while the tween moves it.
    velocity = {};
    hasTweened = true;
    easeToSelectTweener.Kill();
    if (!contentRect) return;
    const float target = PositionOf(currentSelected);
    pb::Ref<VerticalCarouselSelect> self(this);
    easeToSelectTweener =
        pb::DOAnchorPos(*contentRect, {contentRect->anchoredPosition().x, target}, 0.1f).OnComplete([self] {
          if (!self) return;
          if (self->glow) self->glow->SetActive(true);
          // Reads currentSelected when the snap ends, since scroll events during the tween may
          // have changed it.
          const bool playable = self->currentSelected <= MainMenuController::currentlyPlayableIndex &&
                                (!self->isPlayable || self->isPlayable(self->currentSelected));
          if (self->continueBtn && (playable || self->overrideIndex)) self->continueBtn->interactable = true;
          self->runtime().log().Info("HERE");
        });
    return;
  }
  // Keeps the vertical direction and drops sideways speed: with a limit of 300, (0, -500) becomes
  // (0, -300).
  if (velocity.magnitude() > scrollRectMaxVelocity)
    velocity = {0.0f, velocity.y >= 0.0f ? scrollRectMaxVelocity : -scrollRectMaxVelocity};
}
