#pragma once
#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {

class Transform;

// A placement and lens for the main camera. Of the live virtual cameras (active and
// enabled), the camera brain shows the one with the highest priority; among equal
// priorities the one enabled most recently. Changing priority takes effect in the next
// camera-brain phase (after LateUpdate).
//
// The camera sits at its own transform, or at follow's position plus followOffset (world
// space) when follow is set, and looks along its own forward, or at lookAt when that is set.
class VirtualCamera : public Behaviour {
 public:
  int priority = 10;
  LensSettings lens;
  Ref<Transform> follow;
  Vector3 followOffset;
  Ref<Transform> lookAt;

  // What this camera would show now.
  CameraState State() const;
  // Order in which live cameras were enabled (higher: later).
  std::uint64_t activationOrder() const { return activationOrder_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t activationOrder_ = 0;
};

}  // namespace pb
