#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class GameObject;
}

// Keeps its object where `target` is, every frame.
class FollowTarget : public pb::Behaviour {
 public:
  pb::Ref<pb::GameObject> target;

  void Update() override;
};
