/*
 * Treats sharedMaterial and instance_ being the same object as the sign that this renderer owns
 * its material, and computes a world-space box from the mesh's local one.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace pb {

const std::shared_ptr<Material>& MeshRenderer::material() {
  if (!instance_ || sharedMaterial != instance_) {
    instance_ = sharedMaterial ? sharedMaterial->Clone() : Material::Make("Default (Instance)");
    sharedMaterial = instance_;
  }
  return instance_;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
  sharedMaterial = std::move(m);
  instance_ = sharedMaterial;
}

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return {transform().position(), {}};
  Matrix4x4 m = transform().localToWorldMatrix();
  const Bounds& b = mesh->bounds();
  Vector3 center = m.MultiplyPoint3x4(b.center);
  Vector3 extents;
  // Absolute values keep the axes from cancelling: half sizes of 1 turned 45 degrees about Y give
  // an x extent of 0.707 + 0.707 = 1.414.
  for (int row = 0; row < 3; ++row)
    extents[row] = std::fabs(m.At(row, 0)) * b.extents.x + std::fabs(m.At(row, 1)) * b.extents.y +
                   std::fabs(m.At(row, 2)) * b.extents.z;
  return {center, extents};
}

}  // namespace pb
