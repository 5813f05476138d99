#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class VirtualCamera;
}

// Picks a virtual camera's vertical field of view from the screen's shape once, at the start
// step: tablets (height over width above 0.6) see more of the board than phones. Later
// changes of size or orientation are not followed.
class CameraFOV : public pb::Behaviour {
 public:
  static constexpr float kTabletAspectAbove = 0.6f;

  // Read at the start step, pixels.
  std::int32_t screenHeight = 0;
  std::int32_t screenWidth = 0;
  // Height over width: about 0.45 on a landscape phone, 0.75 on a 4:3 tablet.
  float aspectRatio = 0.0f;
  pb::Ref<pb::VirtualCamera> virtualCamera;
  // Degrees.
  std::int32_t FOV_Tablet = 80;
  std::int32_t FOV_Phone = 65;

 protected:
  void Start() override;
};
