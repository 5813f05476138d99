#pragma once
#include "engine/physics/Collider.h"

namespace pb {

// A sphere; a non-uniform object scale uses its largest axis.
class SphereCollider final : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  void DescribeShape(ColliderShape& out) const override;
};

}  // namespace pb
