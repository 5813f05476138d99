/*
 * Advances the registered animators from a frame-phase hook that lasts as long as this object. Add
 * and Remove can run in the middle of a pass, so removal only empties a slot and the pass compacts
 * the list at its end.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace pb {

AnimatorSystem::AnimatorSystem(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.AddPhaseHook(FramePhase::Animators, [this] { Evaluate(); });
}

AnimatorSystem::~AnimatorSystem() { runtime_.RemovePhaseHook(hook_); }

void AnimatorSystem::Add(Animator& animator) {
  // Adding an animator twice keeps its first place and a single entry.
  for (const auto& a : animators_)
    if (a.get() == &animator) return;
  animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  for (auto& a : animators_)
    if (a.get() == &animator) a.reset();
}

std::size_t AnimatorSystem::animatorCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(),
                                                 [](const Ref<Animator>& a) { return static_cast<bool>(a); }));
}

void AnimatorSystem::Evaluate() {
  // The count is fixed up front: with three entries, one added meanwhile lands at index 3 and
  // waits.
  const float dt = runtime_.time().deltaTime();
  // Indexing (not iterators): events and active curves may enable or disable animators.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled()) a->Advance(dt);
  }
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return !a; }),
                   animators_.end());
}

}  // namespace pb
