/*
 * Recomputes the whole arrangement in one pass, Apply, which Start runs once and LateUpdate
 * repeats when the screen's size differs from the one last applied. Apply picks the shape, sizes
 * the cards, derives the window size and a single scale from them, and gives that scale to the
 * bar, prompt, legend and cards' window. A piece whose reference is empty is skipped.
 */
#include "content/ui/InterfaceLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

void InterfaceLayout::Start() { Apply(); }

void InterfaceLayout::LateUpdate() {
  if (runtime().screen().width != appliedWidth_ || runtime().screen().height != appliedHeight_) Apply();
}

pb::Vector2 InterfaceLayout::CanvasSize() const {
  pb::Canvas* canvas = gameObject().GetComponentInParent<pb::Canvas>();
  if (!canvas) return {static_cast<float>(runtime().screen().width), static_cast<float>(runtime().screen().height)};
  if (pb::Canvas* root = canvas->rootCanvas()) canvas = root;
  // Refreshed before its size is read, so a screen that has just changed is measured at its new
  // size.
  canvas->Refresh();
  return canvas->rectTransform().rect().size();
}

void InterfaceLayout::PlacePrompt(bool portrait, float scale) {
  if (!prompt) return;
  prompt->transform().SetLocalScale({scale, scale, 1.0f});
  // Top centre, between the left bar and the pause control; in portrait, where the bar
  // fills the top, under the bar and its goal line.
  prompt->SetAnchoredPosition({0.0f, portrait ? -(columnTop * scale) : -margin});
}

void InterfaceLayout::Apply() {
  appliedWidth_ = runtime().screen().width;
  appliedHeight_ = runtime().screen().height;
  // A square screen counts as landscape.
  const bool portrait = appliedHeight_ > appliedWidth_;
  portrait_ = portrait;
  if (column) column->SetEnabled(!portrait);
  if (row) row->SetEnabled(portrait);
  const pb::Vector2 card = portrait ? rowCard : columnCard;
  for (const auto& c : cards)
    if (c) c->SetSizeDelta(card);

  const pb::Vector2 canvas = CanvasSize();
  const int count = static_cast<int>(cards.size());
  // One gap fewer than cards, and no negative gap when the list is empty.
  const float between = static_cast<float>(std::max(count - 1, 0));
  float scale = 1.0f;
  pb::Vector2 windowSize;
  if (portrait) {
    const float spacing = row ? row->spacing : 0.0f;
    windowSize = {static_cast<float>(count) * card.x + between * spacing, card.y};
    // Five 206 wide cards without spacing need 1030; on a 1920 canvas with margins of 20, 1880 /
    // 1030 is about 1.83, so portraitScale caps it at 1.6. The floor of 1 avoids dividing by zero
    // without cards.
    scale = std::min(portraitScale, (canvas.x - 2.0f * margin) / std::max(windowSize.x, 1.0f));
  } else {
    const float spacing = column ? column->spacing : 0.0f;
    windowSize = {card.x, static_cast<float>(count) * card.y + between * spacing};
    // Shrinks only when the column would pass the bottom edge: a top of 340 plus five 118 high
    // cards is 930, so a canvas 864 high gives 844 / 930, about 0.91.
    scale = std::min(1.0f, (canvas.y - margin) / std::max(columnTop + windowSize.y, 1.0f));
  }
  scale_ = scale;
  if (leftBar) leftBar->transform().SetLocalScale({scale, scale, 1.0f});
  PlacePrompt(portrait, scale);
  if (legendWindow) legendWindow->transform().SetLocalScale({scale, scale, 1.0f});
  if (!cardsWindow) return;
  cardsWindow->transform().SetLocalScale({scale, scale, 1.0f});
  cardsWindow->SetSizeDelta(windowSize);
  if (portrait) {
    // A row centred along the bottom edge.
    cardsWindow->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    cardsWindow->SetPivot({0.5f, 0.0f});
    cardsWindow->SetAnchoredPosition({0.0f, margin});
  } else {
    cardsWindow->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    cardsWindow->SetPivot({0.0f, 1.0f});
    // The column starts under the left bar, drawn at the same scale.
    cardsWindow->SetAnchoredPosition({margin, -(margin + (columnTop - margin) * scale)});
  }
}
