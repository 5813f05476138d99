#pragma once
#include <array>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace pb {

// The die's look: a rounded cube whose six faces show pips from one atlas texture
// (ProceduralTextures::DieAtlas). `faceValues` are the numbers on the faces whose outward
// normals are local +Y, -Y, +X, -X, +Z, -Z, in that order; the default puts opposite
// faces at sums of seven.
struct DieArt {
  static constexpr std::array<int, 6> kDefaultFaceValues{1, 6, 3, 4, 2, 5};
  static std::shared_ptr<Mesh> MakeMesh(float size = 1.0f, float bevel = 0.12f,
                                        std::array<int, 6> faceValues = kDefaultFaceValues);
  // A material with the pip atlas as its texture.
  static std::shared_ptr<Material> MakeMaterial(int faceSize = 128);
  // The same with an atlas made earlier (ProceduralTextures::DieAtlas), e.g. one kept for the run.
  static std::shared_ptr<Material> MakeMaterial(std::shared_ptr<Texture> atlas);
};

}  // namespace pb
