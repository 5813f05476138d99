#pragma once
#include "engine/core/Component.h"

namespace pb {

// Clips everything below its object to its rectangle (the axis-aligned screen bounds of it):
// outside it nothing is drawn and nothing is hit. A scroll view's viewport carries one.
class RectMask2D final : public Component {};

}  // namespace pb
