#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace pb {

class CameraBrain;
class VirtualCamera;

// Keeps the live virtual cameras and the brains, and in the CameraBrain phase (after
// LateUpdate, before rendering) has every live brain show the live camera of highest
// priority. Made by the first virtual camera or brain that is enabled.
class CameraBrainSystem : public Service {
 public:
  explicit CameraBrainSystem(Runtime& runtime);
  ~CameraBrainSystem() override;

  // The live camera with the highest priority; ties go to the one enabled last. Null when
  // no virtual camera is live.
  VirtualCamera* LiveCamera() const;
  std::vector<VirtualCamera*> LiveCameras() const;

  // For VirtualCamera (the result is its activation order) and CameraBrain.
  std::uint64_t Register(VirtualCamera& camera);
  void Unregister(VirtualCamera& camera);
  void Register(CameraBrain& brain);
  void Unregister(CameraBrain& brain);

  // The phase hook; tests may call it to update the brains out of the frame.
  void UpdateBrains();

 private:
  Runtime& runtime_;
  int hook_ = 0;
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<CameraBrain>> brains_;
  std::uint64_t nextActivation_ = 1;
};

}  // namespace pb
