/*
 * Multiplies the vertical velocity by 0.99 per physics step, so 10 becomes 9.9, then 9.801;
 * kinematic bodies are skipped.
 */
#include "game/services/ReduceSlinkying.h"

#include "engine/physics/Rigidbody.h"

void ReduceSlinkying::FixedUpdate() {
  auto* body = GetComponent<pb::Rigidbody>();
  if (!body || body->isKinematic()) return;
  pb::Vector3 v = body->velocity();
  v.y *= 1.0f - damp;
  body->SetVelocity(v);
}
