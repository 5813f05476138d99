#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Light.h"

// On the board's sun: its shadows are off for the first frame and fade in from the second.
// Software GL builds the shadow map's and the shadowed surfaces' programs on their first use,
// a good part of a board's first frame; without them the board is on screen sooner, and its
// shadows come in over the next fraction of a second as if the sun came out.
class ShadowsFadeIn : public pb::Behaviour {
 public:
  // From no shadows to the light's own strength, in seconds of real time.
  float seconds = 0.35f;

 protected:
  // Takes the light's shadow kind and strength as the scene set them, and switches them off.
  void Awake() override;
  void Update() override;

 private:
  pb::LightShadows shadows_ = pb::LightShadows::None;
  float strength_ = 0.0f;
  float elapsed_ = -1.0f;  // seconds since the shadows came on; below 0 until then
};
