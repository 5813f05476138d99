#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/props/PropRandom.h"

// Plays a random clip of `clip` on any collision, whatever hit the object, at most once every
// kCooldownSeconds.
class CollisionSound : public pb::Behaviour {
 public:
  std::vector<pb::AudioClipPtr> clip;
  bool cooldown = false;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  static constexpr float kCooldownSeconds = 4.0f;

  void OnCollisionEnter(const pb::Collision& collision) override;
  pb::Routine CoolDown();

 private:
  PropRandom random_;
};
