/*
 * Keeps the list of registered particle systems and steps them from a phase hook that lasts from
 * construction to destruction. Removal only nulls a slot, and Step compacts the list once its loop
 * is over.
 */
#include "engine/fx/ParticleSimulator.h"

#include <algorithm>

#include "engine/fx/ParticleSystem.h"

namespace pb {

ParticleSimulator::ParticleSimulator(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.AddPhaseHook(FramePhase::Animators, [this] { Step(); }, kHookOrder);
}

ParticleSimulator::~ParticleSimulator() { runtime_.RemovePhaseHook(hook_); }

void ParticleSimulator::Add(ParticleSystem& system) {
  for (const auto& s : systems_)
    if (s.get() == &system) return;
  systems_.emplace_back(&system);
}

void ParticleSimulator::Remove(ParticleSystem& system) {
  for (auto& s : systems_)
    if (s.get() == &system) s.reset();
}

void ParticleSimulator::Step() {
  const float dt = runtime_.time().deltaTime();
  // An index and a count taken up front survive an Add during the loop, which may reallocate the
  // vector.
  const std::size_t n = systems_.size();
  for (std::size_t i = 0; i < n; ++i) {
    ParticleSystem* s = systems_[i].get();
    if (s && s->isActiveAndEnabled()) s->Simulate(dt);
  }
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [](const Ref<ParticleSystem>& s) { return !s; }),
                 systems_.end());
}

}  // namespace pb
