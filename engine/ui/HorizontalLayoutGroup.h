#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace pb {

// A row: children left to right in sibling order.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace pb
