/*
 * Fills just the shape fields a box uses.
 */
#include "engine/physics/BoxCollider.h"

namespace pb {

void BoxCollider::DescribeShape(ColliderShape& out) const {
  out.type = ColliderShape::Type::Box;
  out.center = center;
  out.size = size;
}

}  // namespace pb
