#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/props/PropRandom.h"

namespace pb {
class Animator;
class ParticleSystem;
}  // namespace pb

// A three-level height gauge: the die knocking into it sends its ring to the top, the middle
// or the bottom at random, each with its own sound (clips 0, 1, 2), then it rests `cooldownTime`.
class HeightInteraction : public pb::Behaviour {
 public:
  pb::Ref<pb::Animator> animator;  // states "Top", "Mid", "Bottom"
  pb::Ref<pb::ParticleSystem> ringParticleSystem;
  std::vector<pb::AudioClipPtr> clips;
  float cooldownTime = 4.0f;
  bool cooldown = false;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  void OnCollisionEnter(const pb::Collision& collision) override;
  // The level for a draw v in [0, 1]: up to 0.3 "Top", up to 0.6 "Mid", above "Bottom".
  static int LevelFor(float v);
  void PlayParticles();
  pb::Routine stickerCooldown();

 private:
  PropRandom random_;
};
