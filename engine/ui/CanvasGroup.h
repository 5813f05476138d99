#pragma once
#include "engine/core/Component.h"

namespace pb {

class GameObject;

// Settings for an object and everything below it: alpha multiplies into every graphic's
// colour, interactable false disables the controls, blocksRaycasts false lets the pointer
// pass through the graphics (they are not hit). Groups combine down the hierarchy (alphas
// multiply, any false wins) up to a group with ignoreParentGroups, which starts afresh.
class CanvasGroup final : public Component {
 public:
  CanvasGroup();

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined settings of the enabled groups on `object` and above it.
  static float AlphaAt(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace pb
