/*
 * Turns the live virtual camera's view into the pose and lens of the real camera. An update
 * settles which camera is active, computes blended_, then copies it to shown_ for the impulse
 * listener to shake. The next blend starts from blended_, so shake does not leak into it.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrainSystem.h"
#include "engine/camera/CameraImpulseListener.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"

namespace pb {

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
  return active_.get() == &camera || (blending_ && from_.get() == &camera);
}

void CameraBrain::OnEnable() { runtime().GetService<CameraBrainSystem>().Register(*this); }

void CameraBrain::OnDisable() {
  if (auto* system = runtime().FindService<CameraBrainSystem>()) system->Unregister(*this);
}

void CameraBrain::ManualUpdate() {
  Time& time = runtime().time();
  float dt = ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
  VirtualCamera* live = runtime().GetService<CameraBrainSystem>().LiveCamera();
  if (live && live != active_.get()) {
    if (!hasState_ || defaultBlend.IsCut()) {
      blending_ = false;
      from_ = nullptr;
    } else {
      // Blend from what is shown now; a blend cut short goes on from its mid-way view.
      fromState_ = blended_;
      // After an interrupted blend no single camera matches the starting view, so fromState_ stays
      // frozen; otherwise the outgoing camera is followed as it moves.
      from_ = blending_ ? nullptr : active_;
      elapsed_ = 0.0f;
      blending_ = true;
    }
    active_ = live;
  }
  // With no live camera, active_ still names the disabled one, so blended_ and the blend clock
  // hold still.
  if (active_ && active_->isActiveAndEnabled()) {
    CameraState target = active_->State();
    if (blending_) {
      elapsed_ += dt;
      if (from_ && from_->isActiveAndEnabled()) fromState_ = from_->State();
      weight_ = defaultBlend.Weight(elapsed_);
      blended_ = CameraState::Lerp(fromState_, target, weight_);
      // The weight has already reached 1 here, so dropping from_ causes no jump.
      if (elapsed_ >= defaultBlend.time) {
        blending_ = false;
        from_ = nullptr;
      }
    } else {
      blended_ = target;
    }
    hasState_ = true;
  }
  if (!hasState_) return;
  shown_ = blended_;
  if (auto* listener = GetComponent<CameraImpulseListener>())
    if (listener->isActiveAndEnabled()) listener->Apply(shown_);
  transform().SetPositionAndRotation(shown_.position, shown_.rotation);
  if (auto* camera = GetComponent<Camera>()) {
    camera->fieldOfView = shown_.lens.fieldOfView;
    camera->nearClipPlane = shown_.lens.nearClipPlane;
    camera->farClipPlane = shown_.lens.farClipPlane;
  }
}

}  // namespace pb
