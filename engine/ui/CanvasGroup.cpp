#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/InterfaceKind.h"

namespace pb {

namespace {

// Visits the enabled groups from `object` upwards until one ignores its parents; stops early
// when the visitor returns false.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // Most objects have no group: GetComponent's kept answer says so without listing them.
    if (!t->gameObject().GetComponent<CanvasGroup>()) continue;
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!visit(*g)) return;
      stop |= g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

CanvasGroup::CanvasGroup() : Component(InterfaceKind::kGroup) {}

float CanvasGroup::AlphaAt(const GameObject& object) {
  float a = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allowed = g.interactable;
    return allowed;
  });
  return allowed;
}

void CanvasGroup::Chain::Find(const GameObject& object) {
  links_.clear();
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (!t->gameObject().GetComponent<CanvasGroup>()) continue;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) links_.push_back({g, false});
    links_.back().lastOnItsObject = true;
  }
  object_ = &object;
  foundAt_ = object.runtime().interfaceChanges().structure;
}

bool CanvasGroup::Chain::AllowsInteraction(const GameObject& object) {
  if (object_ != &object || foundAt_ != object.runtime().interfaceChanges().structure) Find(object);
  // As ForEachGroup walks: enabled groups nearest first, up to and including the object of
  // the first one that ignores its parents.
  bool stop = false;
  for (const Link& link : links_) {
    if (const CanvasGroup* g = link.group.get(); g && g->enabled()) {
      if (!g->interactable) return false;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop && link.lastOnItsObject) return true;
  }
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    blocks = g.blocksRaycasts;
    return blocks;
  });
  return blocks;
}

}  // namespace pb
