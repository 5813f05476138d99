/*
 * Opens the magazine at most once, while its sound, a separate call, may be played repeatedly.
 */
#include "game/services/MagazineAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "game/services/AudioManager.h"

void MagazineAnimation::PlayAnimation() {
  if (played) return;
  // Set even without an animator, so that call uses up the one opening too.
  played = true;
  if (animator) animator->Play("Open");
}

void MagazineAnimation::PlayMagazineSound() {
  if (AudioManager* audio = AudioManager::Instance(runtime()); audio && MagazineOpen) audio->PlaySFXClip(MagazineOpen);
}
