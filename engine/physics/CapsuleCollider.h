#pragma once
#include "engine/physics/Collider.h"

namespace pb {

// A capsule along local axis `direction` (0 X, 1 Y, 2 Z). `height` runs end to end and is
// never less than the diameter.
class CapsuleCollider final : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  void DescribeShape(ColliderShape& out) const override;
};

}  // namespace pb
