#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace pb {

// A column: children top to bottom in sibling order.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace pb
