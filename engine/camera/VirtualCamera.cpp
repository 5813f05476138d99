/*
 * Computes a view on demand from the current transforms, and joins the brain system's list while
 * enabled.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrainSystem.h"
#include "engine/core/Runtime.h"

namespace pb {

CameraState VirtualCamera::State() const {
  CameraState s;
  s.position = follow ? follow->position() + followOffset : transform().position();
  s.rotation = transform().rotation();
  if (lookAt) {
    Vector3 toTarget = lookAt->position() - s.position;
    // A target practically at the camera gives no direction to look along, so the transform's own
    // rotation stands.
    if (toTarget.sqrMagnitude() > 1e-10f) s.rotation = Quaternion::LookRotation(toTarget);
  }
  s.lens = lens;
  return s;
}

// Enabling again yields a newer order, which wins priority ties.
void VirtualCamera::OnEnable() { activationOrder_ = runtime().GetService<CameraBrainSystem>().Register(*this); }

void VirtualCamera::OnDisable() {
  if (auto* system = runtime().FindService<CameraBrainSystem>()) system->Unregister(*this);
}

}  // namespace pb
