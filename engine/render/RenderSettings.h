#pragma once
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"

namespace pb {

// Scene-wide look: ambient light, fog, shadow range, sky gradient. A runtime service so
// scenes set it headless as well; the renderer reads it every frame.
class RenderSettings : public Service {
 public:
  explicit RenderSettings(Runtime&) {}

  // Hemisphere ambient: surfaces facing up get the sky colour, facing down the ground
  // colour, sideways the equator colour in between.
  Color ambientSkyColor{0.62f, 0.70f, 0.82f, 1.0f};
  Color ambientEquatorColor{0.50f, 0.50f, 0.52f, 1.0f};
  Color ambientGroundColor{0.36f, 0.32f, 0.30f, 1.0f};
  float ambientIntensity = 1.0f;

  bool fog = false;
  Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  float fogStartDistance = 20.0f;
  float fogEndDistance = 80.0f;

  // Shadows are cast within this distance of the camera's focus.
  float shadowDistance = 30.0f;
  // The background brightens by this fraction towards the top of the screen and darkens
  // as much towards the bottom (0: the camera's flat background colour).
  float skyGradient = 0.12f;
};

}  // namespace pb
