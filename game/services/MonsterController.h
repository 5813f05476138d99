#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/props/PropRandom.h"

namespace pb {
class Animator;
class AudioSource;
class CameraImpulseSource;
class ParticleSystem;
}  // namespace pb

// A sleeping monster that wakes when anything enters its area: one of its waking poses (a
// bool of `animatorBools`), lava, a roar and a shake; kSleepDelay seconds later it lies down
// again (SleepyTime) and can be woken anew.
class MonsterController : public pb::Behaviour {
 public:
  pb::Ref<pb::Animator> animator;
  pb::Ref<pb::ParticleSystem> lavaParticles;
  pb::Ref<pb::CameraImpulseSource> impulse;
  std::vector<pb::Ref<pb::AudioSource>> audioOptions;
  std::vector<std::string> animatorBools;
  bool recentlyAwoken = false;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  static constexpr float kSleepDelay = 7.0f;

  void OnTriggerEnter(pb::Collider& other) override;
  void SleepyTime();

 private:
  PropRandom random_;
};
