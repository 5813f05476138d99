#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/props/PropRandom.h"

namespace pb {
class ParticleSystem;
class SpriteRenderer;
struct Sprite;
}  // namespace pb

// A turkey that breaks out in sticker spots when the die hits it: every spot grows a sticker
// picked at random, the spots stay for `stickerCooldownTime` and shrink away again.
class TurkeyStickerInteraction : public pb::Behaviour {
 public:
  std::vector<std::shared_ptr<pb::Sprite>> Stickers;
  std::vector<pb::Ref<pb::SpriteRenderer>> stickerPoxSpots;
  std::vector<float> stickerScale;  // each spot's full size, read at the start step
  float stickerScaleDuration = 1.0f;
  float stickerCooldownTime = 4.0f;
  bool cooldown = false;
  std::vector<pb::AudioClipPtr> clips;
  pb::Ref<pb::ParticleSystem> stickerPoxParticles;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  void Start() override;
  void OnCollisionEnter(const pb::Collision& collision) override;
  pb::Routine stickerCooldown();

 private:
  PropRandom random_;
};
