#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BehaviourCache.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"

namespace pb {

class Rigidbody;

// Base of every collider. A collider whose object (or a parent) carries an enabled Rigidbody
// moves with the nearest such rigidbody (several colliders form one compound body); any other
// collider is static. A trigger reports OnTriggerEnter/Stay/Exit instead of colliding.
//
// Fields and shape values may be changed at any time; changes take effect at the next physics
// step or query. Enabling adds the collider to the world, disabling (or deactivating or
// destroying its object) removes it and ends its contacts with an Exit at the next step (at
// once, as it goes, when it is destroyed).
// The collider's object's layer (0..31) is its physics layer.
//
// Which rigidbody a collider belongs to is decided when a collider or rigidbody is enabled or
// disabled; re-parenting a live collider under another rigidbody takes effect once it is
// re-enabled.
class Collider : public Component {
 public:
  bool isTrigger = false;
  PhysicMaterial material;

  // The rigidbody this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const { return attachedRigidbody_; }
  // The shape as the world sees it; subclasses describe their own fields.
  virtual void DescribeShape(ColliderShape& out) const = 0;

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactDispatcher;
  BehaviourCache receivers_;                  // of this collider's object
  PhysicsWorld* world_ = nullptr;             // set while the collider is in the world
  PhysicsWorld::ColliderState* state_ = nullptr;  // owned by the world
  Rigidbody* attachedRigidbody_ = nullptr;
};

}  // namespace pb
