/*
 * Start looks up the animator that Begin plays; without one, Begin only writes its log line.
 */
#include "game/services/StartAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "game/board/movementManager.h"

void StartAnimation::Start() { animator = GetComponent<pb::Animator>(); }

void StartAnimation::Begin() {
  runtime().log().Info("Begin()");
  if (animator) animator->Play("Base Layer.Fire Animator", 0);
}
