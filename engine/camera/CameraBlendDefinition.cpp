#include "engine/camera/CameraBlendDefinition.h"

#include "engine/math/Mathf.h"

namespace pb {

float CameraBlendDefinition::Weight(float elapsed) const {
  if (IsCut()) return 1.0f;
  float t = Mathf::Clamp01(elapsed / time);
  switch (style) {
    case Style::Cut: return 1.0f;
    case Style::Linear: return t;
    case Style::EaseIn: return t * t;
    case Style::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    // Smoothstep: no jolt at either end, exactly half way at half time.
    case Style::EaseInOut: return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

}  // namespace pb
