#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace pb {

class Animator;

// Evaluates every enabled Animator once per frame in the Animators phase, in the order they
// were enabled, with the frame's game time. Animators join when enabled and leave when
// disabled; animators enabled during the phase are evaluated from the next frame.
class AnimatorSystem : public Service {
 public:
  explicit AnimatorSystem(Runtime& runtime);
  ~AnimatorSystem() override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t animatorCount() const;

 private:
  void Evaluate();

  Runtime& runtime_;
  int hook_ = 0;
  std::vector<Ref<Animator>> animators_;  // null entries are removed after each evaluation
};

}  // namespace pb
