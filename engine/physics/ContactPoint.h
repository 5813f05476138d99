#pragma once
#include "engine/math/Vector3.h"

namespace pb {

class Collider;

// One point of contact between two colliders, seen from the receiving collider.
struct ContactPoint {
  Vector3 point;            // world position, midway between the two surfaces
  Vector3 normal;           // unit, pointing from the other collider toward this one
  float separation = 0.0f;  // negative while the surfaces overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace pb
