/*
 * Switches views by lowering the outgoing camera's priority and raising the chosen one's, with
 * `currentCamera` remembering the last one shown. Unset cameras are skipped when priorities are
 * written.
 */
#include "game/services/CameraPositions.h"

#include "engine/camera/VirtualCamera.h"

void CameraPositions::SetPriority(const pb::Ref<pb::VirtualCamera>& camera, int priority) {
  if (camera) camera->priority = priority;
}

void CameraPositions::Show(const pb::Ref<pb::VirtualCamera>& camera) {
  SetPriority(camera, kShownPriority);
  currentCamera = camera;
}

void CameraPositions::SwitchPosition() {
  if (!Angled || !topDown) return;
  // Equal priorities fall to the other branch: 9 and 9 shows the top view.
  if (Angled->priority < topDown->priority) {
    SetPriority(topDown, kHiddenPriority);
    Show(Angled);
  } else {
    SetPriority(Angled, kHiddenPriority);
    Show(topDown);
  }
}

void CameraPositions::SwitchPosition(std::int32_t cameraIndex) {
  // All three are lowered first, so no earlier view is left tied at 10 with the chosen one.
  SetPriority(Angled, kHiddenPriority);
  SetPriority(topDown, kHiddenPriority);
  SetPriority(removeTurnCamera, kHiddenPriority);
  switch (cameraIndex) {
    case 0: Show(Angled); break;
    case 1: Show(topDown); break;
    default: Show(removeTurnCamera); break;
  }
}

void CameraPositions::SwitchPosition(pb::VirtualCamera& camera) {
  // Hiding comes before showing, so passing the camera already shown still leaves it at 10.
  SetPriority(currentCamera, kHiddenPriority);
  Show(pb::Ref<pb::VirtualCamera>(camera));
}

void CameraPositions::MagazineCameraSwitch() { StartRoutine(SwitchToAngledLater()); }

pb::Routine CameraPositions::SwitchToAngledLater() {
  co_await pb::Seconds{kMagazineSwitchDelaySeconds};
  SetPriority(topDown, kHiddenPriority);
  Show(Angled);
}
