#include "engine/render/art/DieArt.h"

#include "engine/render/art/ProceduralTextures.h"

namespace pb {

std::shared_ptr<Mesh> DieArt::MakeMesh(float size, float bevel, std::array<int, 6> faceValues) {
  auto mesh = Mesh::RoundedBox({size, size, size}, bevel, 4);
  mesh->name = "Die";
  // RoundedBox lays its vertices out face by face (+X, -X, +Y, -Y, +Z, -Z), each face with
  // 0..1 uvs; every face's uvs move into its value's atlas cell.
  static constexpr int kValueSlotOfFace[6] = {2, 3, 0, 1, 4, 5};
  const size_t perFace = mesh->vertices.size() / 6;
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    int face = static_cast<int>(i / perFace);
    Rect cell = ProceduralTextures::DieAtlasCell(faceValues[static_cast<size_t>(kValueSlotOfFace[face])]);
    Vector2& uv = mesh->uvs[i];
    // Inset by half a texel of a 128 cell so bilinear filtering stays inside the cell.
    constexpr float kInset = 0.5f / 128.0f;
    float u = kInset + uv.x * (1.0f - 2.0f * kInset), v = kInset + uv.y * (1.0f - 2.0f * kInset);
    uv = {cell.x + u * cell.width, cell.y + v * cell.height};
  }
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Material> DieArt::MakeMaterial(int faceSize) { return MakeMaterial(ProceduralTextures::DieAtlas(faceSize)); }

std::shared_ptr<Material> DieArt::MakeMaterial(std::shared_ptr<Texture> atlas) {
  auto m = Material::Make("Die", Color::white());
  m->mainTexture = std::move(atlas);
  m->SetFloat("_Glossiness", 0.55f);
  return m;
}

}  // namespace pb
