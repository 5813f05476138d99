#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace pb {

class Behaviour;
class Component;
class GameObject;

// The behaviours on one object, remembered between physics steps so that delivering contacts
// does not search the object's components every step. It is rebuilt whenever the object's
// components are no longer the same ones in the same order; that is checked through weak
// handles, so a component deleted and another made at its address is noticed too.
class BehaviourCache {
 public:
  // Appends the object's behaviours that are active and enabled.
  void Collect(GameObject& object, std::vector<Ref<Behaviour>>& out);

 private:
  bool Matches(const GameObject& object) const;

  std::vector<Ref<Component>> components_;
  std::vector<Ref<Behaviour>> behaviours_;
};

}  // namespace pb
