#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class GameObject;
}

// A can of hair spray that sprays when the die knocks into it, then rests `cooldownTimer`.
class HairSprayTrigger : public pb::Behaviour {
 public:
  pb::Ref<pb::GameObject> particles;  // carries the spray's particle effect
  bool cooldown = false;
  float cooldownTimer = 3.0f;

  void OnCollisionEnter(const pb::Collision& collision) override;
  void Spray();
  pb::Routine Cooldown();
};
