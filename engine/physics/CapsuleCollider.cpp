/*
 * Copies the fields as they are; MakeShape later clamps the axis and raises a short height.
 */
#include "engine/physics/CapsuleCollider.h"

namespace pb {

void CapsuleCollider::DescribeShape(ColliderShape& out) const {
  out.type = ColliderShape::Type::Capsule;
  out.center = center;
  out.radius = radius;
  out.height = height;
  out.direction = direction;
}

}  // namespace pb
