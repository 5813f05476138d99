/*
 * Ties enabling to world membership; world_ is null when there is nothing to remove.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"

namespace pb {

void Collider::OnEnable() { runtime().GetService<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

}  // namespace pb
