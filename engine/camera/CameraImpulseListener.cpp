/*
 * Shakes the state it is given in place, moving it first and then turning it.
 */
#include "engine/camera/CameraImpulseListener.h"

#include "engine/camera/CameraImpulseManager.h"
#include "engine/core/Runtime.h"

namespace pb {

void CameraImpulseListener::Apply(CameraState& state) {
  auto* impulses = runtime().FindService<CameraImpulseManager>();
  displacement_ = impulses ? impulses->DisplacementAt(state.position) * gain : Vector3{};
  if (displacement_ == Vector3::zero()) return;
  state.position += displacement_;
  // A displacement of (0, -1, 0) with rotationGain 1 gives Euler(1, 0, 0), applied about the
  // camera's own axes.
  Vector3 turn = displacement_ * rotationGain;
  state.rotation = (state.rotation * Quaternion::Euler(-turn.y, turn.x, turn.z)).normalized();
}

}  // namespace pb
