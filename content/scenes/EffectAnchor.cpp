/*
 * Each late update places the object at the current piece plus an offset, unless its animator has
 * left idle or no board or piece is found.
 */
#include "content/scenes/EffectAnchor.h"

#include "content/scenes/EffectAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"

void EffectAnchor::LateUpdate() {
  if (effect && !effect->IsInState(EffectAnimations::kIdleState)) return;
  movementManager* board = movementManager::Instance(runtime());
  if (!board) return;
  if (piece* current = board->GetCurrentPiece()) transform().SetPosition(current->transform().position() + offset);
}
