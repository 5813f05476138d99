#pragma once
#include "engine/core/Component.h"
#include "engine/ui/InterfaceKind.h"

namespace pb {

// Clips everything below its object to its rectangle (the axis-aligned screen bounds of it):
// outside it nothing is drawn and nothing is hit. A scroll view's viewport carries one.
class RectMask2D final : public Component {
 public:
  RectMask2D() : Component(InterfaceKind::kMask) {}
};

}  // namespace pb
