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
  // Brings the list up to date with the object; true when it has any behaviour.
  bool Refresh(const GameObject& object);
  // Calls `call(behaviour)` for each behaviour that still lives and is active and enabled, as
  // of the last Refresh. After each call it asks `cacheAlive()` whether this cache still exists
  // (a callback may delete its owner, for instance by unloading the scene at once) and stops if
  // not, or if a callback made the list be rebuilt (a nested Refresh after the object's
  // components changed).
  template <class F, class Alive>
  void ForEach(F&& call, Alive&& cacheAlive) {
    const unsigned generation = generation_;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour* behaviour = behaviours_[i].get();
      if (behaviour && IsLive(*behaviour)) {
        call(*behaviour);
        if (!cacheAlive() || generation != generation_) return;
      }
    }
  }

 private:
  bool Matches(const GameObject& object) const;
  static bool IsLive(const Behaviour& behaviour);

  std::vector<Ref<Component>> components_;
  std::vector<Ref<Behaviour>> behaviours_;
  unsigned generation_ = 0;
};

}  // namespace pb
