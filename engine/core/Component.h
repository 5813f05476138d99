#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace pb {

class GameObject;
class Transform;
class Runtime;

// A part of a GameObject. The object owns its components; others hold Ref<T>.
//
// Lifecycle, driven by the runtime (never call these hooks yourself):
//   Awake      once, when the object is first active in the hierarchy (at creation, or at the
//              first activation of an object created inactive). Objects built together by a
//              scene builder or a template are all created before any of them is woken.
//   OnEnable   each time the component becomes active and enabled.
//   OnDisable  each time it stops being active and enabled, and before OnDestroy.
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed, if it was
//              ever woken.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Runtime& runtime() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Woken, enabled and on an object active in the hierarchy: its hooks are running.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  bool CompareTag(const std::string& tag) const;

  // Bits a subsystem that walks many components every frame keeps here to remember what kind
  // of component this is (the interface's layout and cast do), instead of testing its type
  // again and again. 0 until the subsystem sets it; nothing else reads it.
  std::uint32_t& kindBits() const { return kindBits_; }

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;        // OnEnable has run and OnDisable has not since
  bool finalized_ = false;   // OnDestroy has run; nothing more is called
  mutable std::uint32_t kindBits_ = 0;
};

}  // namespace pb
