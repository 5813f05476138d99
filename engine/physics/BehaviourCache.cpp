/*
 * Refresh compares the object's component pointers with the weak copies kept from the last rebuild
 * and refills both lists only on a mismatch; ForEach then walks the behaviour list.
 */
#include "engine/physics/BehaviourCache.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace pb {

bool BehaviourCache::Matches(const GameObject& object) const {
  const auto& components = object.components();
  if (components.size() != components_.size()) return false;
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components_[i].get() != components[i].get()) return false;
  return true;
}

bool BehaviourCache::IsLive(const Behaviour& behaviour) { return behaviour.isActiveAndEnabled(); }

bool BehaviourCache::Refresh(const GameObject& object) {
  if (!Matches(object)) {
    // A ForEach still running further up the stack sees the new number and stops before it uses
    // the cleared list.
    ++generation_;
    components_.clear();
    behaviours_.clear();
    for (const auto& c : object.components()) {
      components_.emplace_back(c.get());
      if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) behaviours_.emplace_back(behaviour);
    }
  }
  return !behaviours_.empty();
}

}  // namespace pb
