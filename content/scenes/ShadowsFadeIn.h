#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace pb {
class Material;
class MeshRenderer;
}  // namespace pb

// On the board's sun: its shadows are off for the first frame and fade in from the second,
// with the soft contact shadows under the pieces. Software GL builds the shadow map's and
// the shadowed surfaces' programs (and the contact shadows' own) on their first use, a good
// part of a board's first frame; without them the board is on screen sooner, and its shadows
// come in over the next fraction of a second as if the sun came out.
class ShadowsFadeIn : public pb::Behaviour {
 public:
  // From no shadows to the light's own strength, in seconds of real time.
  float seconds = 0.35f;
  // Contact shadows, switched off until the sun's shadows come on; their materials' alpha
  // then fades in from 0 to what it was. Add them with HoldBack.
  void HoldBack(pb::MeshRenderer& contactShadow);

 protected:
  // Takes the light's shadow kind and strength as the scene set them, and switches them off.
  void Awake() override;
  void Update() override;

 private:
  pb::LightShadows shadows_ = pb::LightShadows::None;
  float strength_ = 0.0f;
  float elapsed_ = -1.0f;  // seconds since the shadows came on; below 0 until then
  std::vector<pb::Ref<pb::MeshRenderer>> heldBack_;
  std::vector<std::pair<std::shared_ptr<pb::Material>, float>> fading_;  // material, full alpha
};
