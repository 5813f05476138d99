#pragma once
#include "engine/physics/Collider.h"

namespace pb {

// A box of `size` centred on `center`, both in the object's local space.
class BoxCollider final : public Collider {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};

  void DescribeShape(ColliderShape& out) const override;
};

}  // namespace pb
