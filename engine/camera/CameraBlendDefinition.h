#pragma once

namespace pb {

// How the brain moves from one live virtual camera to the next: the curve and how long.
struct CameraBlendDefinition {
  enum class Style { Cut, EaseInOut, EaseIn, EaseOut, Linear };

  Style style = Style::EaseInOut;
  float time = 1.0f;  // seconds of game time

  // Blend weight of the new camera, 0..1, at `elapsed` seconds into the blend.
  float Weight(float elapsed) const;
  bool IsCut() const { return style == Style::Cut || time <= 0.0f; }
};

}  // namespace pb
