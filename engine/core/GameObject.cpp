/*
 * Builds a scene node around its Transform and tells the runtime when its activation or components
 * change. Activation in the hierarchy is not stored but found by walking up the parents, so
 * SetActive and HierarchyChanged hand the whole subtree to the runtime for refreshing.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace pb {

GameObject::GameObject(Runtime& runtime, int sceneHandle, std::string objectName)
    : name(std::move(objectName)), runtime_(runtime), sceneHandle_(sceneHandle) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  runtime_.RefreshSubtree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  // Cleared before the refresh, whose hooks may call GetComponent: a remembered null would hide
  // the new component.
  lookups_.clear();
  if (c.interfaceKind()) transform_->watched_ = true;
  // Once one interface component has marked the object as watched, attaching a plain component
  // counts as a structure change too.
  if (transform_->watched_) runtime_.NoteInterfaceChange(InterfaceChange::Structure);
  runtime_.RefreshComponent(c);
}

void GameObject::HierarchyChanged(bool wasActiveInHierarchy) {
  if (wasActiveInHierarchy != activeInHierarchy()) runtime_.RefreshSubtree(*this);
}

int GameObject::rootSiblingIndex() const {
  auto roots = runtime_.RootObjects(sceneHandle_);
  auto it = std::find(roots.begin(), roots.end(), this);
  return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

}  // namespace pb
