#pragma once
#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"

namespace pb {

// On the camera brain's object: shakes the shown view by the impulses reaching the camera.
// The displacement moves the camera (times gain) and turns it a little: rotationGain
// degrees per unit, pitch from the vertical part, yaw from the horizontal one, roll from the
// depth one.
class CameraImpulseListener : public Behaviour {
 public:
  float gain = 1.0f;
  float rotationGain = 1.0f;

  // Adds the current shake to `state`; the brain calls it.
  void Apply(CameraState& state);
  Vector3 displacement() const { return displacement_; }

 private:
  Vector3 displacement_;
};

}  // namespace pb
