/*
 * A half-line whose GetPoint distances are true lengths only while direction stays normalized.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace pb {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace pb
