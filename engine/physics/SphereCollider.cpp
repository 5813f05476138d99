/*
 * Describes the collider as a sphere, passing centre and radius on unscaled.
 */
#include "engine/physics/SphereCollider.h"

namespace pb {

void SphereCollider::DescribeShape(ColliderShape& out) const {
  out.type = ColliderShape::Type::Sphere;
  out.center = center;
  out.radius = radius;
}

}  // namespace pb
