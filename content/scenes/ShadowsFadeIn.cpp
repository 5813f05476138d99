/*
 * Holds a light's shadows back and then eases them in. Awake saves the light's settings, HoldBack
 * collects renderers before the fade starts, and Update restores them all at once, raises strength
 * and alpha together, and switches itself off at the end.
 */
#include "content/scenes/ShadowsFadeIn.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void ShadowsFadeIn::Awake() {
  pb::Light* light = GetComponent<pb::Light>();
  if (!light) return;
  shadows_ = light->shadows;
  strength_ = light->shadowStrength;
  light->shadows = pb::LightShadows::None;
}

void ShadowsFadeIn::HoldBack(pb::MeshRenderer& contactShadow) {
  contactShadow.SetEnabled(false);
  heldBack_.emplace_back(&contactShadow);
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
    for (const pb::Ref<pb::MeshRenderer>& held : heldBack_) {
      pb::MeshRenderer* shadow = held.get();
      if (!shadow) continue;
      shadow->SetEnabled(true);
      const std::shared_ptr<pb::Material>& material = shadow->sharedMaterial;
      // Renderers may share a material, so it is listed once, with its full alpha read before the
      // fade below first writes 0 to it.
      if (material && std::none_of(fading_.begin(), fading_.end(), [&](const auto& f) { return f.first == material; }))
        fading_.emplace_back(material, material->color.a);
    }
    heldBack_.clear();
  } else {
    elapsed_ += time.unscaledDeltaTime();
  }
  // A duration of zero or less finishes at once. Otherwise the curve starts and ends gently: a
  // quarter of the way through, eased is about 0.16.
  const float t = seconds > 0.0f ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1.0f;
  const float eased = t * t * (3.0f - 2.0f * t);
  light->shadowStrength = strength_ * eased;
  for (auto& [material, alpha] : fading_) material->color.a = alpha * eased;
  if (t >= 1.0f) {
    fading_.clear();
    SetEnabled(false);
    return;
  }
  // The picture changes while the shadows darken, whatever else stands still.
  time.KeepAwake(0.1);
}
