#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

// The board's camera switcher: the angled view (index 0), the top view (1) and the view for
// lose-a-turn and jail moments (any other index). (The board's calls only, so far: the
// virtual cameras and their priorities come with the rest of this component.)
class CameraPositions : public pb::Behaviour {
 public:
  // Toggles between the angled and the top view.
  void SwitchPosition();
  // Shows one view: 0 angled, 1 top, anything else the lose-a-turn view.
  void SwitchPosition(std::int32_t cameraIndex);
};
