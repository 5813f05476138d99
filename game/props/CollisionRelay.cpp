/*
 * Passes a collision on only while the target exists and is active and enabled.
 */
#include "game/props/CollisionRelay.h"

void CollisionRelay::OnCollisionEnter(const pb::Collision& collision) {
  if (to && to->isActiveAndEnabled()) to->OnCollisionEnter(collision);
}
