#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Material;
class SpriteRenderer;
struct Sprite;
}  // namespace pb

// Draws a cracked mirror: the crack picture over the glass shows as strongly as the glass's
// "normalStrength" (0 intact, 1 fully cracked) and is hidden while the glass is whole.
class MirrorCrack : public pb::Behaviour {
 public:
  std::shared_ptr<pb::Material> glass;
  pb::Ref<pb::SpriteRenderer> crack;

  // Dark fracture lines running out from a blow left of the middle, with a ring of short
  // cross cracks round it, on a clear ground; made once.
  static std::shared_ptr<pb::Sprite> Picture();

 protected:
  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};
