/*
 * Turns a die's hit into one random draw, whose level picks the animation, the sound and the
 * reported reaction together, then ignores hits until the cooldown ends.
 */
#include "game/props/HeightInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "game/props/PropReport.h"
#include "game/services/AudioManager.h"

namespace {
// Indexed by LevelFor's result and also used as animator state names, so the order and the
// spelling both matter.
const char* const kLevels[] = {"Top", "Mid", "Bottom"};
}

// A draw of 0.3 gives 0, 0.45 gives 1 and 0.9 gives 2.
int HeightInteraction::LevelFor(float v) { return v <= 0.3f ? 0 : v <= 0.6f ? 1 : 2; }

void HeightInteraction::OnCollisionEnter(const pb::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("die") || cooldown) return;
  const float v = random_.Of(*this, randomSeed).Value();
  runtime().log().Info(std::to_string(v));
  const int level = LevelFor(v);
  if (animator) animator->Play(kLevels[level]);
  // A short list or an empty slot only silences that level; the animation and the cooldown still
  // run.
  if (static_cast<size_t>(level) < clips.size() && clips[static_cast<size_t>(level)])
    if (AudioManager* audio = AudioManager::Instance(runtime())) audio->PlaySFXClip(clips[static_cast<size_t>(level)]);
  StartRoutine(stickerCooldown());
  ReportPropReaction(*this, kLevels[level]);
}

void HeightInteraction::PlayParticles() {
  if (ringParticleSystem) ringParticleSystem->Play();
}

pb::Routine HeightInteraction::stickerCooldown() {
  cooldown = true;
  co_await pb::Seconds{cooldownTime};
  cooldown = false;
}
