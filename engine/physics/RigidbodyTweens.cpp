#include "engine/physics/RigidbodyTweens.h"

#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace pb {

// The getters and setters hold the rigidbody by pointer: the tween is tied to it and never
// calls them once it is destroyed.

Tween DOMove(Rigidbody& rigidbody, Vector3 end, float duration) {
  Rigidbody* rb = &rigidbody;
  return Tweens::To<Vector3>(
      rigidbody.runtime(), rb, [rb] { return rb->position(); }, [rb](Vector3 v) { rb->MovePosition(v); }, end,
      duration);
}

Tween DORotate(Rigidbody& rigidbody, Vector3 eulerDegrees, float duration) {
  Rigidbody* rb = &rigidbody;
  return Tweens::To<Quaternion>(
      rigidbody.runtime(), rb, [rb] { return rb->rotation(); }, [rb](Quaternion q) { rb->MoveRotation(q); },
      Quaternion::Euler(eulerDegrees), duration);
}

}  // namespace pb
