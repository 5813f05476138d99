/*
 * Scales the turn by the frame's duration, so the speed does not depend on the frame rate: 0.1 s
 * gives 3 degrees.
 */
#include "game/services/rotateSmoothly.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void rotateSmoothly::Update() {
  const float degrees = kDegreesPerSecond * runtime().time().deltaTime();
  // The new turn multiplies from the left, which makes it about the world's vertical, not the
  // object's own tilted axis.
  frame_.SetRotation(transform(), pb::Quaternion::AngleAxis(degrees, pb::Vector3::up()) * frame_.Rotation(transform()));
}
