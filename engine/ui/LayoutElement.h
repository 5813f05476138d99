#pragma once
#include "engine/core/Component.h"

namespace pb {

// Layout wishes of a layout group's child. Sizes below 0 are unset (the child's own size is
// used); ignoreLayout takes the child out of its group's layout altogether.
class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;   // > 0: takes a share of the spare width in proportion
  float flexibleHeight = -1.0f;
};

}  // namespace pb
