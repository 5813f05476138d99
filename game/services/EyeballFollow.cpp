/*
 * Turns the eye towards its target and runs the blink timer in Update, then clamps the resulting
 * angles in LateUpdate.
 */
#include "game/services/EyeballFollow.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

void EyeballFollow::Start() {
  randomBlinkTarget = random_.Of(*this, randomSeed).Range(randomBlinkRange.x, randomBlinkRange.y);
}

void EyeballFollow::Update() {
  if (currentPlayerTransform) {
    // Transform::LookAt, with the eye's parents' pose remembered between frames.
    const pb::Vector3 d = currentPlayerTransform->transform().position() - frame_.Position(transform());
    // With eye and target practically at one point there is no direction to look along, so the eye
    // keeps its rotation.
    if (d.sqrMagnitude() >= 1e-12f) frame_.SetRotation(transform(), pb::Quaternion::LookRotation(d, pb::Vector3::up()));
  }
  blinkTimer += runtime().time().deltaTime();
  if (blinkTimer >= randomBlinkTarget) {
    blinkTimer = 0.0f;
    // A new wait is drawn after each blink, so the rhythm stays irregular.
    randomBlinkTarget = random_.Of(*this, randomSeed).Range(randomBlinkRange.x, randomBlinkRange.y);
    if (blinkAnim) blinkAnim->Play("Blink");
  }
}

void EyeballFollow::LateUpdate() {
  const pb::Vector3 free = frame_.Rotation(transform()).eulerAngles();
  pb::Vector3 e = free;
  // With limits of 150 and 210, a yaw of 230 becomes 210 and one of 10 becomes 150.
  e.y = std::clamp(e.y, min_Y, max_Y);
  e.z = std::clamp(e.z, min_Z, max_Z);
  // Within its limits the eye keeps the turn it has.
  if (e != free) frame_.SetRotation(transform(), pb::Quaternion::Euler(e));
}
