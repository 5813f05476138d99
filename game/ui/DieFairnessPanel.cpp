#include "game/ui/DieFairnessPanel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/die/DiceReader.h"

using namespace pb;

void DieFairnessPanel::Start() {
  if (!dieReader) {
    if (GameObject* die = runtime().FindWithTag("die")) dieReader = die->GetComponent<DiceReader>();
  }
  Ref<DieFairnessPanel> self(this);
  if (openButton) openButton->onClick.AddListener([self] {
    if (self) self->Open();
  });
  if (closeButton) closeButton->onClick.AddListener([self] {
    if (self) self->Close();
  });
  if (dim) dimAlpha_ = dim->color.a;
  if (panel) panel->SetActive(false);
}

bool DieFairnessPanel::isOpen() const { return panel && panel->activeSelf() && !closing_; }

void DieFairnessPanel::Open() {
  if (!panel) return;
  closing_ = false;
  if (window) window->gameObject().SetActive(true);
  if (dim) dim->color.a = dimAlpha_;
  Refresh();
  panel->SetActive(true);
  LetGoOfButtons();
}

void DieFairnessPanel::Close() {
  if (!isOpen()) return;
  closing_ = true;
  if (window) window->gameObject().SetActive(false);
  if (dim) dim->color.a = 0.0f;
  LetGoOfButtons();
}

void DieFairnessPanel::LetGoOfButtons() {
  // A pressed button stays selected, and the die manager throws nothing while a control is.
  runtime().GetService<EventSystem>().SetSelectedGameObject(nullptr);
}

void DieFairnessPanel::Update() {
  FitToScreen();
  if (closing_) {
    const Input& input = runtime().input();
    if (input.touchCount() == 0 && !input.GetMouseButton(0)) {
      closing_ = false;
      if (panel) panel->SetActive(false);
    }
  }
  if (isOpen()) Refresh();
}

void DieFairnessPanel::FitToScreen() {
  // The canvas is always 1920 units wide: on a tall screen its units are small, so the button
  // grows to stay easy to hit and the window to fill most of the width; on a wide one the
  // window grows until it nearly fills the height.
  constexpr float kCanvasWidth = 1920.0f;
  const Screen& screen = runtime().screen();
  if (screen.width <= 0 || screen.height <= 0) return;
  const float canvasHeight = kCanvasWidth * static_cast<float>(screen.height) / static_cast<float>(screen.width);
  const bool tall = screen.height > screen.width;
  if (buttonRect) {
    const float s = tall ? 1.8f : 1.0f;
    buttonRect->transform().SetLocalScale({s, s, 1.0f});
  }
  if (window) {
    const Vector2 size = window->sizeDelta();
    const float s = std::min(kCanvasWidth * 0.94f / size.x, canvasHeight * 0.9f / size.y);
    window->transform().SetLocalScale({s, s, 1.0f});
  }
}

void DieFairnessPanel::Refresh() {
  DieTally tally = dieReader ? dieReader->tally : DieTally{};
  const int total = tally.Total();
  const double expected = tally.Expected();
  int most = 0;
  for (int face = 1; face <= 6; ++face) most = std::max(most, tally.Count(face));
  // The tallest of the bars and the fair mark reaches four fifths of the height.
  const double top = std::max({static_cast<double>(most), expected, 1.0}) / 0.8;
  for (int face = 1; face <= 6; ++face) {
    const int count = tally.Count(face);
    const auto i = static_cast<std::size_t>(face - 1);
    if (bars[i]) bars[i]->SetSizeDelta({barWidth, static_cast<float>(barsHeight * count / top)});
    if (barCounts[i]) barCounts[i]->text = std::to_string(count);
  }
  if (expectedLine) expectedLine->SetAnchoredPositionY(static_cast<float>(barsHeight * expected / top));
  if (expectedLabel) {
    char text[48];
    std::snprintf(text, sizeof text, "fair\n%.1f", expected);
    expectedLabel->text = text;
  }
  if (throwCount) throwCount->text = std::to_string(total) + (total == 1 ? " throw this game" : " throws this game");
  if (verdict) verdict->text = DieTally::Words(tally.GetVerdict());
}
