#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

  // The groups on one object and above it, found again only when the interface's structure
  // changed (Runtime::interfaceChanges().structure): for a question asked every frame, such
  // as a control's state. The groups' settings are read when asked.
  class Chain {
   public:
    bool AllowsInteraction(const GameObject& object);

   private:
    void Find(const GameObject& object);
    struct Link {
      Ref<CanvasGroup> group;
      bool lastOnItsObject;  // a group ignoring its parents ends the walk after this one
    };
    std::vector<Link> links_;
    const GameObject* object_ = nullptr;
    std::uint64_t foundAt_ = 0;
  };
};

}  // namespace pb
