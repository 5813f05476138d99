#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace pb {

class Runtime;
struct Prefab;

// A node of a scene: name, tag, layer, activation, one Transform and any number of
// components, which it owns. Create objects with Runtime::CreateObject or Instantiate;
// remove them with Runtime::Destroy (effective at the end of the frame).
class GameObject final : public Object {
 public:
  GameObject(Runtime& runtime, int sceneHandle, std::string objectName);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31

  Runtime& runtime() const { return runtime_; }
  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  int sceneHandle() const { return sceneHandle_; }
  bool CompareTag(const std::string& t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activation runs Awake (first time) and OnEnable, or OnDisable, on the whole subtree.
  void SetActive(bool value);

  // Adds a component. On an active object outside a build, Awake and OnEnable run before
  // this returns; inside a build they run when the build ends.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    Attach(std::move(owned));
    return c;
  }
  template <class T>
  T* GetComponent() const {
    // Answers are kept per type until the component list changes: a failed dynamic_cast
    // compares type names, and searches over the whole scene ask every object every frame.
    const std::type_info* type = &typeid(T);
    for (const auto& [asked, found] : lookups_)
      if (asked == type) return static_cast<T*>(found);
    T* answer = nullptr;
    for (auto& c : components_)
      if ((answer = dynamic_cast<T*>(c.get()))) break;
    lookups_.emplace_back(type, answer);
    return answer;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The template this object was made from, if any; Instantiate of the object reuses it.
  const std::shared_ptr<const Prefab>& sourcePrefab() const { return sourcePrefab_; }

 private:
  friend class Runtime;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_->children()) c->gameObject().CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  // Called after a re-parent: refreshes the subtree if its effective activation changed.
  void HierarchyChanged(bool wasActiveInHierarchy);
  int rootSiblingIndex() const;

  Runtime& runtime_;
  int sceneHandle_;
  bool activeSelf_ = true;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  // GetComponent's answers by the type asked for (null answers too); cleared whenever a
  // component is added or removed.
  mutable std::vector<std::pair<const std::type_info*, void*>> lookups_;
  std::shared_ptr<const Prefab> sourcePrefab_;
  std::uint64_t creationOrder_ = 0;
};

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace pb
