#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace pb {
class HorizontalLayoutGroup;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace pb

// Arranges the in-game screen for the screen's shape, at the start and whenever the screen's
// size changes: in landscape the waiting players' cards stand in a column under the current
// player at the left edge; in portrait they sit in a row along the bottom edge. The current
// player's panel keeps its top-left corner in both. The canvas is always 1920 units wide, so
// in portrait both are drawn larger to stay easy to read, and on screens too short for the
// column (wide phones) both are drawn smaller until it fits.
class InterfaceLayout : public pb::Behaviour {
 public:
  // The cards' window and its two arrangements (one enabled at a time), and the cards.
  pb::Ref<pb::RectTransform> leftBar;
  pb::Ref<pb::RectTransform> cardsWindow;
  pb::Ref<pb::VerticalLayoutGroup> column;
  pb::Ref<pb::HorizontalLayoutGroup> row;
  std::vector<pb::Ref<pb::RectTransform>> cards;
  // The tap-to-throw prompt: drawn at the bar's scale, at the top centre in landscape and
  // under the bar in portrait.
  pb::Ref<pb::RectTransform> prompt;
  // The tile legend's window, drawn at the same scale.
  pb::Ref<pb::RectTransform> legendWindow;
  // Where the column starts below the top edge, and the two card shapes.
  float columnTop = 340.0f;
  float margin = 20.0f;
  pb::Vector2 columnCard{400.0f, 118.0f};
  pb::Vector2 rowCard{206.0f, 150.0f};
  float portraitScale = 1.6f;

  bool portrait() const { return portrait_; }
  // The scale the left bar and the cards are drawn at.
  float scale() const { return scale_; }

 protected:
  void Start() override;
  // After the frame's moves, so a turned screen is laid out before it is drawn.
  void LateUpdate() override;

 private:
  void Apply();
  void PlacePrompt(bool portrait, float scale);
  // The canvas's size in its own units, after fitting it to the screen.
  pb::Vector2 CanvasSize() const;
  bool portrait_ = false;
  float scale_ = 1.0f;
  int appliedWidth_ = -1;
  int appliedHeight_ = -1;
};
