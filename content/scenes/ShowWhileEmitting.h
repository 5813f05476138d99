#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pb {
class ParticleSystem;
}

// Shows `shown` while `effect` emits (the fairy flies with her sparkles).
class ShowWhileEmitting : public pb::Behaviour {
 public:
  pb::Ref<pb::ParticleSystem> effect;
  pb::Ref<pb::GameObject> shown;

 protected:
  void LateUpdate() override;
};
