/*
 * Answers a hit with one clip and then ignores further hits until the cool-down routine clears its
 * flag.
 */
#include "game/die/CollisionSound.h"

#include "engine/core/Runtime.h"
#include "game/services/AudioManager.h"

void CollisionSound::OnCollisionEnter(const pb::Collision&) {
  if (cooldown) return;
  if (!clip.empty()) {
    const auto& chosen = clip[static_cast<size_t>(random_.Pick(*this, static_cast<int>(clip.size()), randomSeed))];
    if (AudioManager* audio = AudioManager::Instance(runtime()); audio && chosen) audio->PlaySFXClip(chosen);
  }
  // The pause starts even when no clip could be played.
  StartRoutine(CoolDown());
}

pb::Routine CollisionSound::CoolDown() {
  cooldown = true;
  co_await pb::Seconds{kCooldownSeconds};
  cooldown = false;
}
