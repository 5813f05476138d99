/*
 * Works out a canvas's scale from the screen size and the reference resolution. Canvas::Refresh
 * asks for it, and enabling the scaler refreshes an active canvas so the factor applies at once.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceKind.h"

namespace pb {

CanvasScaler::CanvasScaler() : Component(InterfaceKind::kScaler) {}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1.0f;
  float wide = static_cast<float>(screenWidth) / referenceResolution.x;
  float tall = static_cast<float>(screenHeight) / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(wide, tall);
    case ScreenMatchMode::Shrink:
      return std::max(wide, tall);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending logarithms lets opposite ratios cancel: wide 2 and tall 0.5 at match 0.5 blend 1 and
  // -1 to 0, a scale of 1, where a plain average gives 1.25.
  float blend = Mathf::Lerp(std::log2(wide), std::log2(tall), matchWidthOrHeight);
  return std::exp2(blend);
}

void CanvasScaler::OnEnable() {
  if (auto* c = GetComponent<Canvas>())
    if (c->isActiveAndEnabled()) c->Refresh();
}

}  // namespace pb
