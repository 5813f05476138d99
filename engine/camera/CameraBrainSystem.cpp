/*
 * Picks the camera that brains show and runs those brains from a frame phase hook. Cameras and
 * brains register as they are enabled and unregister as they are disabled. Both lists hold Refs,
 * which are checked before use because their targets may be gone.
 */
#include "engine/camera/CameraBrainSystem.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace pb {

CameraBrainSystem::CameraBrainSystem(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime.AddPhaseHook(FramePhase::CameraBrain, [this] { UpdateBrains(); });
}

// The hook captures this, so it must not outlive the system.
CameraBrainSystem::~CameraBrainSystem() { runtime_.RemovePhaseHook(hook_); }

VirtualCamera* CameraBrainSystem::LiveCamera() const {
  VirtualCamera* best = nullptr;
  for (const auto& ref : cameras_) {
    VirtualCamera* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // With priorities 10, 20, 20 and activation orders 3, 1, 2, the third camera wins.
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
      best = c;
  }
  return best;
}

std::vector<VirtualCamera*> CameraBrainSystem::LiveCameras() const {
  std::vector<VirtualCamera*> out;
  for (const auto& ref : cameras_)
    if (ref && ref->isActiveAndEnabled()) out.push_back(ref.get());
  return out;
}

std::uint64_t CameraBrainSystem::Register(VirtualCamera& camera) {
  // Registering again removes the old entry first, so a camera is listed once and gets a fresh,
  // higher order.
  Unregister(camera);
  cameras_.emplace_back(&camera);
  return nextActivation_++;
}

void CameraBrainSystem::Unregister(VirtualCamera& camera) {
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                [&](const Ref<VirtualCamera>& c) { return !c || c.get() == &camera; }),
                 cameras_.end());
}

void CameraBrainSystem::Register(CameraBrain& brain) {
  for (auto& b : brains_)
    if (b.get() == &brain) return;
  brains_.emplace_back(&brain);
}

void CameraBrainSystem::Unregister(CameraBrain& brain) {
  brains_.erase(std::remove_if(brains_.begin(), brains_.end(),
                               [&](const Ref<CameraBrain>& b) { return !b || b.get() == &brain; }),
                brains_.end());
}

void CameraBrainSystem::UpdateBrains() {
  // Iterates a copy, since a brain enabled or disabled during an update changes brains_.
  auto brains = brains_;
  for (auto& b : brains)
    if (b && b->isActiveAndEnabled()) b->ManualUpdate();
}

}  // namespace pb
