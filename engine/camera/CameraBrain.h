#pragma once
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {

class VirtualCamera;

// Drives the Camera on its object from the virtual cameras: it shows the live one of
// highest priority (CameraBrainSystem::LiveCamera) and, when that changes, blends position,
// rotation (the shortest way) and lens from what it showed to the new camera over
// defaultBlend. A change during a blend blends on from the mid-blend view. The first camera
// it sees is cut to. Without any live camera the view stays where it was. A
// CameraImpulseListener on the same object adds its shake on top. Runs in the CameraBrain
// phase, after LateUpdate.
class CameraBrain : public Behaviour {
 public:
  CameraBlendDefinition defaultBlend;  // ease in-out over 1 s
  bool ignoreTimeScale = false;

  VirtualCamera* activeVirtualCamera() const { return active_.get(); }
  bool isBlending() const { return blending_; }
  // The active camera's share of the view, 0..1 (1 when not blending).
  float blendWeight() const { return blending_ ? weight_ : 1.0f; }
  // The active camera, or the one being blended from.
  bool IsLive(const VirtualCamera& camera) const;
  // The view before shake, and as shown.
  const CameraState& blendedState() const { return blended_; }
  const CameraState& shownState() const { return shown_; }

  // One update of the view; the camera-brain phase calls it.
  void ManualUpdate();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VirtualCamera> active_;
  Ref<VirtualCamera> from_;  // followed while blending; null once gone or after an interrupted blend
  CameraState fromState_;
  CameraState blended_;
  CameraState shown_;
  float elapsed_ = 0.0f;
  float weight_ = 1.0f;
  bool blending_ = false;
  bool hasState_ = false;
};

}  // namespace pb
