#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace pb {

// The convex hull of `points` (object-local). Only convex collision is offered: concave
// meshes collide as their hull. The hull carries a 1 cm skin, so it collides that much early.
// With fewer than four points the collider takes no part in the world.
class MeshCollider final : public Collider {
 public:
  std::vector<Vector3> points;

  void DescribeShape(ColliderShape& out) const override;
};

}  // namespace pb
