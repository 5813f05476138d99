/*
 * Entering the trigger starts the waking effects and schedules SleepyTime, which clears the pose
 * and plays the shake and lava again. Between the two, recentlyAwoken turns further entries away,
 * so they neither pick a second pose nor queue a second sleep.
 */
#include "game/services/MonsterController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/props/PropReport.h"

void MonsterController::OnTriggerEnter(pb::Collider&) {
  if (recentlyAwoken) return;
  // An empty list is skipped, as there would be no name to index.
  if (animator && !animatorBools.empty())
    animator->SetBool(animatorBools[static_cast<size_t>(random_.Pick(*this, static_cast<int>(animatorBools.size()), randomSeed))],
                      true);
  if (lavaParticles) lavaParticles->Play();
  if (!audioOptions.empty()) {
    auto& source = audioOptions[static_cast<size_t>(random_.Pick(*this, static_cast<int>(audioOptions.size()), randomSeed))];
    // An unset entry can be picked; the monster then wakes without a roar.
    if (source) source->Play();
  }
  if (impulse) impulse->GenerateImpulse();
  recentlyAwoken = true;
  Invoke([this] { SleepyTime(); }, kSleepDelay, "SleepyTime");
  ReportPropReaction(*this, "wake");
}

void MonsterController::SleepyTime() {
  if (animator)
    for (const std::string& name : animatorBools) animator->SetBool(name, false);
  if (impulse) impulse->GenerateImpulse();
  if (lavaParticles) lavaParticles->Play();
  recentlyAwoken = false;
}
