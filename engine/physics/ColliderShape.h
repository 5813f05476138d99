#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace pb {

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

}  // namespace pb
