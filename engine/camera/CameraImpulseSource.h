#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/RandomStream.h"
#include "engine/math/Vector3.h"

namespace pb {

// Sends camera shakes (see CameraImpulseEvent): a hit at this object's position whose
// strength and direction is a velocity, with the shape set here. The shake's random wobble
// comes from the runtime's random stream, so a seeded run shakes the same way every time;
// with `randomSeed` set it comes from a stream of the source's own instead, so decoration that
// shakes the view leaves the runtime's stream untouched.
class CameraImpulseSource : public Behaviour {
 public:
  std::uint64_t randomSeed = 0;  // 0: the runtime's stream
  Vector3 defaultVelocity{0.0f, -1.0f, 0.0f};
  float amplitudeGain = 1.0f;
  float frequencyGain = 1.0f;  // times the base 8 Hz
  float attackTime = 0.0f;
  float impulseDuration = 0.2f;  // seconds at full strength
  float decayTime = 0.7f;        // seconds to fade to rest after that
  float impactRadius = 100.0f;
  float dissipationDistance = 1000.0f;

  void GenerateImpulse();
  void GenerateImpulse(Vector3 velocity);
  // defaultVelocity scaled by `force`.
  void GenerateImpulseWithForce(float force);
  void GenerateImpulseAt(Vector3 position, Vector3 velocity);

 private:
  RandomStream own_;
  bool ownSeeded_ = false;
};

}  // namespace pb
