#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace pb {

// Sets its canvas's scaleFactor from the screen size, so an interface laid out for one
// reference resolution fits every screen.
//   ConstantPixelSize     scaleFactor as given (1: one canvas unit is one pixel).
//   ScaleWithScreenSize   MatchWidthOrHeight blends, on a logarithmic scale, between fitting
//                         the reference width (0) and the reference height (1): on a
//                         2400 x 1080 screen with a 1920 x 1080 reference, 0 gives 1.25 and
//                         1 gives 1.0. Expand fits the whole reference inside the screen,
//                         Shrink fills the screen with it.
class CanvasScaler final : public Component {
 public:
  CanvasScaler();

  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0..1

  float ScaleFor(int screenWidth, int screenHeight) const;

 protected:
  void OnEnable() override;
};

}  // namespace pb
