/*
 * Copies position only, so rotation and scale stay the object's own; with no target it stays put.
 */
#include "game/services/FollowTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void FollowTarget::Update() {
  if (target) transform().SetPosition(target->transform().position());
}
