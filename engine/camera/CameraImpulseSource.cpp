/*
 * Builds an impulse event from the source's settings and hands it to the runtime's manager. The
 * other overloads funnel into GenerateImpulseAt, so gains and random draws are applied in one
 * place.
 */
#include "engine/camera/CameraImpulseSource.h"

#include "engine/camera/CameraImpulseManager.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace pb {

void CameraImpulseSource::GenerateImpulse() { GenerateImpulseAt(transform().position(), defaultVelocity); }

void CameraImpulseSource::GenerateImpulse(Vector3 velocity) { GenerateImpulseAt(transform().position(), velocity); }

void CameraImpulseSource::GenerateImpulseWithForce(float force) {
  GenerateImpulseAt(transform().position(), defaultVelocity * force);
}

void CameraImpulseSource::GenerateImpulseAt(Vector3 position, Vector3 velocity) {
  Runtime& r = runtime();
  // Seeded once, on first use, so later impulses continue the sequence instead of repeating the
  // first shake.
  if (randomSeed != 0 && !ownSeeded_) {
    own_.Seed(randomSeed);
    ownSeeded_ = true;
  }
  RandomStream& random = randomSeed != 0 ? own_ : r.random();
  CameraImpulseEvent e;
  e.startTime = r.time().timeAsDouble();
  e.origin = position;
  e.velocity = velocity * amplitudeGain;
  // A wobble across the main direction, a third of its strength.
  Vector3 pick{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  // The cross product is perpendicular to the velocity; normalizing it lets the next line alone
  // set the strength, 0.7 for a velocity of length 2.
  Vector3 across = Vector3::Cross(e.velocity, pick).normalized();
  e.wobble = across * (e.velocity.magnitude() * 0.35f);
  e.wobblePhase = random.Range(0.0f, 2.0f * Mathf::PI);
  e.frequency = 8.0f * frequencyGain;
  e.attack = attackTime;
  e.sustain = impulseDuration;
  e.decay = decayTime;
  e.impactRadius = impactRadius;
  e.dissipationDistance = dissipationDistance;
  r.GetService<CameraImpulseManager>().Add(e);
}

}  // namespace pb
