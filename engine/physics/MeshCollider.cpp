/*
 * Passes the points on unscaled; they need no centre offset.
 */
#include "engine/physics/MeshCollider.h"

namespace pb {

void MeshCollider::DescribeShape(ColliderShape& out) const {
  out.type = ColliderShape::Type::ConvexMesh;
  out.center = {};
  out.points = points;
}

}  // namespace pb
