#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Material;
class ParticleSystem;
}  // namespace pb

// A hand mirror that cracks when the die hits it and slowly mends: five seconds after the hit
// the crack ("normalStrength" of its material, 0 intact to 1 fully cracked) fades by
// `restoreDelta` a frame, ending at exactly 0.
class HandMirrorBreak : public pb::Behaviour {
 public:
  std::shared_ptr<pb::Material> mirrorMaterial;
  float restoreDelta = 0.01f;  // must be positive
  pb::Ref<pb::ParticleSystem> shatterParticles;
  pb::AudioClipPtr clip;
  bool recentlyHit = false;

  static constexpr float kMendDelay = 5.0f;

  void Start() override;
  void OnCollisionEnter(const pb::Collision& collision) override;
  pb::Routine FixCrack();
};
