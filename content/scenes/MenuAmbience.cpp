/*
 * Gives one menu decoration an endless sway and a gentle pulse by building a looping clip for it
 * and attaching an animator; the index alone sets the clip's name, its length and the first lean.
 */
#include "content/scenes/MenuAmbience.h"

#include <string>

#include "content/scenes/EffectAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using EA = EffectAnimations;

void MenuDecorationSway(pb::GameObject& decoration, std::size_t index) {
  // Loops of 3.1 to 4.6 seconds, leaning alternately left and right first.
  const float length = 3.1f + 0.3f * static_cast<float>(index % 6);
  const float lean = index % 2 == 0 ? 7.0f : -7.0f;
  const std::string name = "Menu decoration " + std::to_string(index);
  auto clip = pb::AnimationClip::Make(name, length, true);
  // Rotation and scale both end on the values they start with, so the loop restarts without a
  // jump.
  clip->AnimateLocalEulerAngles("", EA::Vectors({{0.0f, {0, 0, 0}},
                                                 {length * 0.25f, {0, 0, lean}},
                                                 {length * 0.75f, {0, 0, -lean}},
                                                 {length, {0, 0, 0}}}),
                                pb::Interpolation::Smooth);
  clip->AnimateLocalScale("", EA::Uniform({{0.0f, 1.0f}, {length * 0.5f, 1.07f}, {length, 1.0f}}));
  auto& animator = decoration.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered(name, "Never", "Never", nullptr, clip);
}
