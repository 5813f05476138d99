#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Animator;
}
class movementManager;

// Starts its object's fire animation when the scene asks (Begin).
class StartAnimation : public pb::Behaviour {
 public:
  pb::Ref<pb::Animator> animator;  // the controller on the same object, found at the start step
  pb::Ref<movementManager> MovementManager;  // kept for the scene; not used

  void Start() override;
  void Begin();
};
