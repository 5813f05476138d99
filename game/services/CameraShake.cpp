/*
 * Finds the impulse source on its own object at the start step; without one it logs a warning and
 * Impulse does nothing.
 */
#include "game/services/CameraShake.h"

#include "engine/camera/CameraImpulseSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void CameraShake::Start() {
  impulseSource = GetComponent<pb::CameraImpulseSource>();
  if (!impulseSource) runtime().log().Warning("CameraShake on " + name() + " has no impulse source");
}

void CameraShake::Impulse() {
  if (impulseSource) impulseSource->GenerateImpulseWithForce(kImpulseForce);
}
