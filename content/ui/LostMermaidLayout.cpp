#include "content/ui/LostMermaidLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

void LostMermaidLayout::Start() { Apply(); }

void LostMermaidLayout::LateUpdate() {
  if (runtime().screen().width != appliedWidth_ || runtime().screen().height != appliedHeight_) Apply();
  // Checked every frame: the shared layout places the prompt too, in an order of its own.
  PlacePrompt();
}

void LostMermaidLayout::PlacePrompt() {
  if (portrait_ || !prompt || !teamBar) return;
  const float below = -(topMargin + teamBar->sizeDelta().y + promptGap);
  if (prompt->anchoredPosition().y != below) prompt->SetAnchoredPositionY(below);
}

void LostMermaidLayout::Apply() {
  appliedWidth_ = runtime().screen().width;
  appliedHeight_ = runtime().screen().height;
  portrait_ = appliedHeight_ > appliedWidth_;
  const float scale = portrait_ ? portraitScale : 1.0f;
  const float lift = portrait_ ? portraitLift : 0.0f;
  for (const auto& rect : {dock, dockTray})
    if (rect) {
      rect->transform().SetLocalScale({scale, scale, 1.0f});
      rect->SetAnchoredPositionY(margin + lift);
    }
  // The panels in the middle scale about their own centres; their scale tweens run on the
  // objects themselves, so the larger size is given to their parents' frame instead.
  const float panel = portrait_ ? portraitPanelScale : 1.0f;
  for (const auto& rect : {popUpMessage, snackPanel})
    if (rect && rect->transform().parent()) rect->transform().parent()->SetLocalScale({panel, panel, 1.0f});
  if (!teamBar) return;
  teamBar->transform().SetLocalScale({scale, scale, 1.0f});
  if (portrait_) {
    teamBar->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    teamBar->SetPivot({0.5f, 0.0f});
    teamBar->SetAnchoredPosition({0.0f, margin + lift + dockHeight * scale});
  } else {
    teamBar->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    teamBar->SetPivot({0.5f, 1.0f});
    teamBar->SetAnchoredPosition({0.0f, -topMargin});
  }
}
