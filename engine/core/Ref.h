#pragma once
#include <cassert>
#include <memory>

#include "engine/core/Object.h"

namespace pb {

// Weak handle to a GameObject or Component. It has exactly one meaning of null: the
// target was never set, or it has been deleted (destroyed at the end of a frame, unloaded
// with its scene, or gone with its runtime). Dereferencing a null Ref is a programming error.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
  Ref(T* target) {        // NOLINT: implicit so a component can be handed where a Ref is kept
    if (target) {
      life_ = target->life();
      ptr_ = target;
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
  Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}  // NOLINT: upcast

  T* get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferenced a null or destroyed Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<ObjectLife> life_;
  T* ptr_ = nullptr;
};

}  // namespace pb
