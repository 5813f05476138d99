#include "content/scenes/ShadowsFadeIn.h"

#include <algorithm>

#include "engine/core/Runtime.h"

void ShadowsFadeIn::Awake() {
  pb::Light* light = GetComponent<pb::Light>();
  if (!light) return;
  shadows_ = light->shadows;
  strength_ = light->shadowStrength;
  light->shadows = pb::LightShadows::None;
}

void ShadowsFadeIn::Update() {
  pb::Time& time = runtime().time();
  // Update comes before drawing: the first frame is drawn after the first Update.
  if (time.frameCount() < 2) return;
  pb::Light* light = GetComponent<pb::Light>();
  if (!light) {
    SetEnabled(false);
    return;
  }
  if (elapsed_ < 0.0f) {
    light->shadows = shadows_;
    elapsed_ = 0.0f;
  } else {
    elapsed_ += time.unscaledDeltaTime();
  }
  const float t = seconds > 0.0f ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1.0f;
  light->shadowStrength = strength_ * t * t * (3.0f - 2.0f * t);
  if (t >= 1.0f) {
    SetEnabled(false);
    return;
  }
  // The picture changes while the shadows darken, whatever else stands still.
  time.KeepAwake(0.1);
}
