#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace pb {

// A text label laid out by the renderer inside its rectangle. Like every graphic it catches
// the pointer (raycastTarget) over its whole rectangle, not only over the letters.
class Text final : public Graphic {
 public:
  Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

  std::string text;
  float fontSize = 24.0f;  // canvas units; drawn at fontSize x the canvas's scaleFactor pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  Color outlineColor = Color::clear();  // alpha 0: no outline
  float outlineWidth = 0.0f;            // canvas units

  void Populate(const Placement& placed, UIDrawList& list) const override;
};

}  // namespace pb
