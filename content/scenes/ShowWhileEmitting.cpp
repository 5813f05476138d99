/*
 * Copies an effect's emitting state to another object's active flag; no effect counts as not
 * emitting.
 */
#include "content/scenes/ShowWhileEmitting.h"

#include "engine/fx/ParticleSystem.h"

void ShowWhileEmitting::LateUpdate() {
  if (!shown) return;
  const bool emitting = effect && effect->isEmitting();
  if (shown->activeSelf() != emitting) shown->SetActive(emitting);
}
