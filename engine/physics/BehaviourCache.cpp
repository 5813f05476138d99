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

void BehaviourCache::Collect(GameObject& object, std::vector<Ref<Behaviour>>& out) {
  if (!Matches(object)) {
    components_.clear();
    behaviours_.clear();
    for (const auto& c : object.components()) {
      components_.emplace_back(c.get());
      if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) behaviours_.emplace_back(behaviour);
    }
  }
  for (const Ref<Behaviour>& b : behaviours_)
    if (Behaviour* behaviour = b.get(); behaviour && behaviour->isActiveAndEnabled()) out.push_back(b);
}

}  // namespace pb
