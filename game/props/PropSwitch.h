#pragma once
#include "engine/core/Runtime.h"

// Whether boards are built with their decorative props (the ones that react to the die or
// move on their own). A board without them plays exactly the same game; the switch is there
// to prove it and to measure what the props cost. Read when a board's scene is built.
class PropSwitch : public pb::Service {
 public:
  explicit PropSwitch(pb::Runtime&) {}
  static bool Enabled(pb::Runtime& runtime) { return runtime.GetService<PropSwitch>().enabled; }
  static void Set(pb::Runtime& runtime, bool value) { runtime.GetService<PropSwitch>().enabled = value; }

  bool enabled = true;
};
