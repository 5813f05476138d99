#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace pb {
class Image;
}

// The coloured tag behind a dock token's port label. Finds its own image when enabled.
class LMUIPlayerTokenTag : public pb::Behaviour {
 public:
  pb::Ref<pb::Image> tagBacking;

 protected:
  void OnEnable() override;

 public:
  bool ChangeTagColor(pb::Color newColor);
};
