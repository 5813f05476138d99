#pragma once
#include <cstdint>
#include <memory>

namespace pb {

class Runtime;

// Shared by an object and every Ref to it. `object` is cleared when the object is deleted
// at the end of the frame in which it was destroyed, so Refs never dangle.
struct ObjectLife {
  class Object* object = nullptr;
};

// Base of GameObject and Component: identity and the weak-handle anchor.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t instanceId() const { return instanceId_; }
  // True once Destroy was called; the object still exists until the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }
  const std::shared_ptr<ObjectLife>& life() const { return life_; }

 protected:
  friend class Runtime;
  friend class GameObject;
  bool destroyRequested_ = false;

 private:
  std::shared_ptr<ObjectLife> life_;
  std::uint64_t instanceId_;
};

}  // namespace pb
