/*
 * Assembles the two-state controllers and key lists that effect clips are made from, and registers
 * an "alpha" property on sprites and meshes for clips to animate. The key builders keep the pairs
 * in the order written and do not sort them, so callers list times in rising order.
 */
#include "content/scenes/EffectAnimations.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

std::shared_ptr<pb::AnimatorController> EffectAnimations::Triggered(const std::string& name, const std::string& trigger,
                                                                    const std::string& stateName,
                                                                    std::shared_ptr<pb::AnimationClip> clip,
                                                                    std::shared_ptr<pb::AnimationClip> idle) {
  auto controller = pb::AnimatorController::Make(name);
  controller->AddTrigger(trigger);
  pb::AnimatorState& rest = controller->AddState(kIdleState, idle);
  // Only a rest state that was given a clip loops; with a null `idle` there is nothing to repeat.
  rest.loop = idle != nullptr;
  pb::AnimatorState& play = controller->AddState(stateName, std::move(clip));
  play.loop = false;
  controller->AddTransition(kIdleState, stateName).When(trigger);
  // An exit time of 1.0 is the clip's end, so the return needs no second trigger.
  controller->AddTransition(stateName, kIdleState).AfterExitTime(1.0f);
  return controller;
}

std::vector<pb::Keyframe<pb::Vector3>> EffectAnimations::Uniform(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<pb::Keyframe<pb::Vector3>> out;
  // One number fills all three axes: the pair (0.22, 1.3) becomes a key at 0.22 seconds with the
  // scale (1.3, 1.3, 1.3).
  for (const auto& [t, s] : keys) out.push_back({t, pb::Vector3{s, s, s}});
  return out;
}

std::vector<pb::Keyframe<pb::Vector3>> EffectAnimations::Vectors(
    std::initializer_list<std::pair<float, pb::Vector3>> keys) {
  std::vector<pb::Keyframe<pb::Vector3>> out;
  for (const auto& [t, v] : keys) out.push_back({t, v});
  return out;
}

std::vector<pb::Keyframe<float>> EffectAnimations::Floats(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<pb::Keyframe<float>> out;
  for (const auto& [t, v] : keys) out.push_back({t, v});
  return out;
}

std::vector<pb::Keyframe<bool>> EffectAnimations::Flags(std::initializer_list<std::pair<float, bool>> keys) {
  std::vector<pb::Keyframe<bool>> out;
  for (const auto& [t, v] : keys) out.push_back({t, v});
  return out;
}

void EffectAnimations::BindWorldProperties(pb::Runtime& runtime) {
  auto& bindings = runtime.GetService<pb::AnimationBindings>();
  bindings.BindFloat<pb::SpriteRenderer>("alpha", [](pb::SpriteRenderer& s, float a) { s.color.a = a; });
  // The material is dereferenced here, so a mesh faded by a clip must have one.
  bindings.BindFloat<pb::MeshRenderer>("alpha", [](pb::MeshRenderer& m, float a) { m.material()->color.a = a; });
}
