#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pb {
class AudioSource;
}

// A lava pool with a trigger volume: a die that falls in sizzles, and is slowed every physics
// step it stays inside (its velocity and spin multiplied by the damping amounts, below 1).
class LavaSink : public pb::Behaviour {
 public:
  static constexpr const char* kDieTag = "die";

  // Scene-supplied.
  pb::Ref<pb::GameObject> die;
  float dampingAmount = 0.9f;
  float rotDampingAmount = 0.9f;
  // Carries the sizzle's steam (a particle effect).
  pb::Ref<pb::GameObject> particles;
  pb::Ref<pb::AudioSource> sizzle;

  void OnTriggerEnter(pb::Collider& other) override;
  void OnTriggerStay(pb::Collider& other) override;
};
