#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace pb {

// Draws `mesh` with a material at its object's transform while the component is enabled
// and its object active. Works headless too (nothing is drawn, but colours and materials
// behave the same), so game code never needs to know which build it runs in.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  // The material as assigned, possibly shared with other renderers.
  std::shared_ptr<Material> sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own material: on first access (or the first after sharedMaterial was
  // replaced) a copy of sharedMaterial is made and becomes sharedMaterial, so changes to it
  // affect this renderer only. Without a shared material the copy starts from white.
  const std::shared_ptr<Material>& material();
  // Uses `m` as this renderer's own material as it is, without copying.
  void SetMaterial(std::shared_ptr<Material> m);

  // The mesh's bounds in world space (a box around the transformed local box).
  Bounds worldBounds() const;

 private:
  std::shared_ptr<Material> instance_;  // the copy material() made; compared to detect reassignment
};

}  // namespace pb
