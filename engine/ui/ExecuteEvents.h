#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace pb {

// Sending interface events to handler components (see EventHandlers.h). The handlers are
// collected before any is called and each is checked again just before its call, so a
// handler that disables, destroys or adds components and objects is safe.
namespace ExecuteEvents {

// True when `object` has an active and enabled component implementing H.
template <class H>
bool CanHandle(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Calls `method` on every active and enabled H of `target`; true if there was one.
template <class H, class E>
bool Execute(GameObject* target, E& eventData, void (H::*method)(E&)) {
  if (!target) return false;
  std::vector<std::pair<Ref<Component>, H*>> handlers;
  for (const auto& c : target->components())
    if (c->isActiveAndEnabled())
      if (H* h = dynamic_cast<H*>(c.get())) handlers.emplace_back(Ref<Component>(c.get()), h);
  for (auto& [component, handler] : handlers)
    if (component && component->isActiveAndEnabled()) (handler->*method)(eventData);
  return !handlers.empty();
}

// The first object from `object` up through its parents that can handle H.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (CanHandle<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Executes on GetEventHandler<H>(object); the object that handled it, or null.
template <class H, class E>
GameObject* ExecuteHierarchy(GameObject* object, E& eventData, void (H::*method)(E&)) {
  GameObject* handler = GetEventHandler<H>(object);
  if (!handler) return nullptr;
  Ref<GameObject> keep(handler);
  Execute<H>(handler, eventData, method);
  return keep.get();
}

}  // namespace ExecuteEvents

}  // namespace pb
