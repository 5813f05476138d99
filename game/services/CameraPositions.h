#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace pb {
class VirtualCamera;
}

// The board's camera switcher over three virtual cameras: the angled view (index 0), the top
// view (1) and the view for lose-a-turn and jail moments (any other index). It only writes
// priorities, 10 to show a camera and 9 to switch it away; the camera brain shows the live
// camera of highest priority and blends to it. Which view shows before the first switch is
// the scene's choice of priorities.
class CameraPositions : public pb::Behaviour {
 public:
  static constexpr int kShownPriority = 10;
  static constexpr int kHiddenPriority = 9;
  // MagazineCameraSwitch waits this long before going back to the angled view.
  static constexpr float kMagazineSwitchDelaySeconds = 1.0f;

  pb::Ref<pb::VirtualCamera> topDown;
  pb::Ref<pb::VirtualCamera> Angled;
  pb::Ref<pb::VirtualCamera> removeTurnCamera;
  // The camera the last switch showed (none before the first switch).
  pb::Ref<pb::VirtualCamera> currentCamera;

  // Toggles between the angled and the top view; with equal priorities it shows the top view.
  // The lose-a-turn view is left as it is.
  void SwitchPosition();
  // Shows one view: 0 angled, 1 top, anything else the lose-a-turn view.
  void SwitchPosition(std::int32_t cameraIndex);
  // Switches the last shown camera away and shows `camera`.
  void SwitchPosition(pb::VirtualCamera& camera);
  // After a second, back to the angled view (the top view switched away); for scene events.
  void MagazineCameraSwitch();

 private:
  pb::Routine SwitchToAngledLater();
  void Show(const pb::Ref<pb::VirtualCamera>& camera);
  static void SetPriority(const pb::Ref<pb::VirtualCamera>& camera, int priority);
};
