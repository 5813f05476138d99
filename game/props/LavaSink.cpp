/*
 * Starts steam and a sizzle when an object tagged as the die enters the trigger, then brakes the
 * body of `die` on each stay callback.
 */
#include "game/props/LavaSink.h"

#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void LavaSink::OnTriggerEnter(pb::Collider& other) {
  if (!other.gameObject().CompareTag(kDieTag)) return;
  if (particles)
    if (auto* effect = particles->GetComponent<pb::ParticleSystem>()) effect->Play();
  if (sizzle) sizzle->Play();
}

void LavaSink::OnTriggerStay(pb::Collider& other) {
  if (!other.gameObject().CompareTag(kDieTag) || !die) return;
  auto* body = die->GetComponent<pb::Rigidbody>();
  if (!body) return;
  // Damping is per callback, not per second: at 0.9, ten callbacks leave about 35% of the speed.
  body->SetAngularVelocity(body->angularVelocity() * rotDampingAmount);
  body->SetVelocity(body->velocity() * dampingAmount);
}
