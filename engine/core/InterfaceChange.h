#pragma once
#include <cstdint>

namespace pb {

// How far a change to an interface object reaches, each level taking in those below it (a
// re-parent also moves and reshapes and re-places). What the interface keeps between frames
// is stamped with the count of the level it depends on (Runtime::interfaceChanges).
enum class InterfaceChange {
  Placement,  // where things are drawn and hit: a turn, a scale, a canvas's order
  Layout,     // what the layout pass reads: an object moved, a layout setting
  Shape,      // a rectangle's size: its anchors, pivot or size
  Structure,  // which objects, parents, components and activation there are
};

// The counts, one a level; a change of a level counts in it and in every level below.
struct InterfaceChanges {
  std::uint64_t placement = 0;
  std::uint64_t layout = 0;
  std::uint64_t shape = 0;
  std::uint64_t structure = 0;
};

}  // namespace pb
