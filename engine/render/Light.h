#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace pb {

enum class LightShadows { None, Hard, Soft };

// A directional light shining along its transform's +Z. The renderer uses the first enabled
// one it finds (a board has one sun); ambient light comes from RenderSettings.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  // 0: shadows invisible, 1: shadowed places get ambient light only.
  float shadowStrength = 0.75f;
};

}  // namespace pb
