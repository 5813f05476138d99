#include "game/services/rotateSmoothly.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void rotateSmoothly::Update() {
  const float degrees = kDegreesPerSecond * runtime().time().deltaTime();
  frame_.SetRotation(transform(), pb::Quaternion::Euler(0.0f, degrees, 0.0f) * frame_.Rotation(transform()));
}
