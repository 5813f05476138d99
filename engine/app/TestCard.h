#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace pb {

class Runtime;

// The render test card, scene "TestCard": every mesh primitive on a board-like floor, flat,
// emissive, textured and transparent materials, a shadow-casting sun, world sprites and
// particles, and an interface with text in three sizes, colour emoji, rounded panels, a
// radial fill and a faded group. Tests and benchmarks draw it; `partyboard --board
// TestCard` shows it.
void RegisterTestCard(Runtime& runtime);

// Where the test card's interface puts things on a screen of the given size (pixels,
// origin bottom-left), so tests can look at the right pixels.
struct TestCardLayout {
  Rect titlePanel;
  Rect titleLabel;     // 44 px bold
  Rect subtitleLabel;  // 26 px
  Rect smallLabel;     // 16 px
  Rect emojiPanel;
  Rect emojiCells[6];  // one colour emoji image each
  Rect radialFill;     // 60% radial fill over a track
  Rect progressBar;
  Rect fadedPanel;     // a panel and label in a group at 45% alpha
  Rect fadedLabel;

  static TestCardLayout For(int width, int height);
  static constexpr Color kPanelColor{0.98f, 0.97f, 0.94f, 0.94f};
  static constexpr Color kTextColor{0.17f, 0.18f, 0.26f, 1.0f};
  static constexpr Color kFillColor{0.96f, 0.55f, 0.16f, 1.0f};
  static constexpr float kFadedAlpha = 0.45f;
};

}  // namespace pb
