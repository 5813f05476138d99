/*
 * Plays a turkey's reaction to the die. Start records each spot's size and hides it; a hit plays a
 * sound and particles, gives the spots random sprites and grows them back to the recorded size.
 * stickerCooldown then holds the cooldown flag, which makes OnCollisionEnter ignore further hits,
 * and shrinks the spots when the wait is over.
 */
#include "game/props/TurkeyStickerInteraction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/props/PropReport.h"
#include "game/services/AudioManager.h"

void TurkeyStickerInteraction::Start() {
  stickerScale.clear();
  for (auto& spot : stickerPoxSpots) {
    // Read before the spot is shrunk to zero. A missing spot still adds an entry, so that both
    // lists share one index. Only x is kept, which takes each spot to be scaled evenly.
    stickerScale.push_back(spot ? spot->transform().localScale().x : 0.0f);
    if (!spot) continue;
    spot->transform().SetLocalScale(pb::Vector3::zero());
    spot->SetEnabled(false);
  }
}

void TurkeyStickerInteraction::OnCollisionEnter(const pb::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("die") || cooldown) return;
  if (!clips.empty()) {
    const auto& clip = clips[static_cast<size_t>(random_.Pick(*this, static_cast<int>(clips.size()), randomSeed))];
    if (AudioManager* audio = AudioManager::Instance(runtime()); audio && clip) audio->PlaySFXClip(clip);
  }
  if (stickerPoxParticles) stickerPoxParticles->Play();
  for (size_t i = 0; i < stickerPoxSpots.size(); ++i) {
    auto& spot = stickerPoxSpots[i];
    if (!spot) continue;
    spot->SetEnabled(true);
    if (!Stickers.empty())
      spot->sprite = Stickers[static_cast<size_t>(random_.Pick(*this, static_cast<int>(Stickers.size()), randomSeed))];
    const float full = i < stickerScale.size() ? stickerScale[i] : 1.0f;
    pb::DOScale(spot->transform(), full, stickerScaleDuration).SetEase(pb::Ease::OutBack);
  }
  StartRoutine(stickerCooldown());
  ReportPropReaction(*this, "stickers");
}

pb::Routine TurkeyStickerInteraction::stickerCooldown() {
  cooldown = true;
  // The wait counts from the hit: with the defaults, growing takes 1 of the 4 seconds and leaves 3
  // at full size.
  co_await pb::Seconds{stickerCooldownTime};
  cooldown = false;
  for (auto& spot : stickerPoxSpots)
    if (spot) pb::DOScale(spot->transform(), 0.0f, stickerScaleDuration);
}
