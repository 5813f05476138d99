#pragma once
#include "engine/math/Vector3.h"

namespace pb {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast hit. The pointers are valid for the frame of the query; keep a Ref to
// hold on to a hit object longer.
struct RaycastHit {
  Vector3 point;            // world position on the collider's surface
  Vector3 normal;           // unit surface normal at the point, facing the ray's origin side
  float distance = 0.0f;    // from the ray's origin to the point
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached rigidbody, if any
  Transform* transform = nullptr;  // the rigidbody's transform if attached, else the collider's
};

}  // namespace pb
