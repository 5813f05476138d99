#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Animator;
class AudioSource;
class CameraImpulseSource;
class ParticleSystem;
}  // namespace pb

// A cannon that sprays when the die lands in its mouth (its trigger volume) while it is idle
// (state "Base_anim" on layer 0): a shake of the view, "Spray", both sprays and the sound.
class CannonAnimation : public pb::Behaviour {
 public:
  pb::Ref<pb::Animator> animator;
  pb::Ref<pb::ParticleSystem> particles1, particles2;
  pb::Ref<pb::CameraImpulseSource> impulse;
  pb::Ref<pb::AudioSource> SprayAudio;

  void OnTriggerEnter(pb::Collider& other) override;
};
