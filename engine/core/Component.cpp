/*
 * Answers a component's questions through the GameObject that owns it, so nothing here works until
 * Attach has set gameObject_.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace pb {

Transform& Component::transform() const { return gameObject_->transform(); }
Runtime& Component::runtime() const { return gameObject_->runtime(); }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->tag == tag; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (transform().watched()) runtime().NoteInterfaceChange(InterfaceChange::Structure);
  // While a build is running only the flag changes, since hooks wait until the build ends.
  if (!runtime().building()) runtime().RefreshComponent(*this);
}

}  // namespace pb
