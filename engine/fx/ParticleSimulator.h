#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace pb {

class ParticleSystem;

// Steps every enabled ParticleSystem once per frame with the frame's game time, in the
// Animators phase after the animators (hook order kHookOrder), so effects follow objects
// that animations moved. Systems enabled during the phase are stepped from the next frame.
class ParticleSimulator : public Service {
 public:
  static constexpr int kHookOrder = 100;

  explicit ParticleSimulator(Runtime& runtime);
  ~ParticleSimulator() override;

  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  // The enabled systems, for the renderer (entries may be null; skip them).
  const std::vector<Ref<ParticleSystem>>& systems() const { return systems_; }

 private:
  void Step();

  Runtime& runtime_;
  int hook_ = 0;
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace pb
