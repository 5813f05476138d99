#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace pb {
class Image;
}

// The backing behind a dock token's portrait, in the player's colour. Finds its own image
// when enabled.
class LMUIPlayerPortrait : public pb::Behaviour {
 public:
  pb::Ref<pb::Image> portraitBacking;

 protected:
  void OnEnable() override;

 public:
  bool ChangeTagColor(pb::Color newColor);
};
