#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class ClickTiles;
class LavaLauncher;

// Marks the tile picked for lava from the pick until the last rock has landed, so everyone
// sees where the lava is going while the button waits and the rocks fly.
class LavaTarget : public pb::Behaviour {
 public:
  pb::Ref<ClickTiles> clickTiles;
  pb::Ref<LavaLauncher> launcher;
  // Shown over the target; hidden otherwise.
  pb::Ref<pb::GameObject> mark;
  pb::Vector3 offset{0.0f, 0.35f, 0.0f};

 protected:
  void LateUpdate() override;
};
