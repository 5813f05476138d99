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

  // What part of the interface this component is, as bits the interface defines (rectangle,
  // graphic, canvas group...), fixed by the constructor of each interface type so that the
  // interface's walks know a component without testing its type; 0 for every other
  // component. An object that carries one is watched: the runtime counts the changes made to
  // it (Runtime::interfaceChanges).
  std::uint32_t interfaceKind() const { return interfaceKind_; }

 protected:
  Component() = default;
  explicit Component(std::uint32_t interfaceKind) : interfaceKind_(interfaceKind) {}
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
  std::uint32_t interfaceKind_ = 0;
};

}  // namespace pb
