#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BehaviourCache.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"

namespace pb {

class Rigidbody;

// The geometry a collider stands for, in its object's local space (before the object's scale).
struct ColliderShape {
  enum class Type { Box, Sphere, Capsule, ConvexMesh };
  Type type = Type::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};     // Box
  float radius = 0.5f;       // Sphere, Capsule
  float height = 2.0f;       // Capsule, end to end
  int direction = 1;         // Capsule axis: 0 X, 1 Y, 2 Z
  std::vector<Vector3> points;  // ConvexMesh: the hull is made of these
  bool operator==(const ColliderShape&) const = default;
};

// Base of every collider. A collider whose object (or a parent) carries an enabled Rigidbody
// moves with the nearest such rigidbody (several colliders form one compound body); any other
// collider is static. A trigger reports OnTriggerEnter/Stay/Exit instead of colliding.
//
// Fields and shape values may be changed at any time; changes take effect at the next physics
// step or query. Enabling adds the collider to the world, disabling (or deactivating or
// destroying its object) removes it and ends its contacts with an Exit at the next step.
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
