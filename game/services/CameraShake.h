#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class CameraImpulseSource;
}

// Sends one camera shake of fixed strength: an entry point for animation events and
// controls. The shake's shape, length and reach are the impulse source's settings.
class CameraShake : public pb::Behaviour {
 public:
  // The source's own velocity is scaled by this for every shake.
  static constexpr float kImpulseForce = 0.6f;

  // The impulse source on this object, found at the start step.
  pb::Ref<pb::CameraImpulseSource> impulseSource;

 protected:
  void Start() override;

 public:
  void Impulse();
};
