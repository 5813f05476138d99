#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

namespace pb {

// Pictures drawn in code on the CPU, anti-aliased (edges are signed-distance coverage).
// All work headless; textures come out with rows bottom to top like every Texture.
struct ProceduralTextures {
  static constexpr Color kDieFace{0.97f, 0.96f, 0.93f, 1.0f};
  static constexpr Color kDiePip{0.13f, 0.14f, 0.20f, 1.0f};

  // One die face, size x size, showing `value` (1..6) as pips on the usual grid.
  static std::shared_ptr<Texture> DieFace(int value, int size = 128, Color face = kDieFace, Color pip = kDiePip);
  // The six faces in a 4 x 2 grid of faceSize cells (the fourth column plain): value v sits
  // in column (v - 1) % 3, row (v - 1) / 3 counted from the bottom. DieAtlasCell gives a
  // value's cell in 0..1 uvs.
  static std::shared_ptr<Texture> DieAtlas(int faceSize = 128, Color face = kDieFace, Color pip = kDiePip);
  static Rect DieAtlasCell(int value);

  // A tile's top: `base` with a lighter rounded field inside and `icon` (if any) centred,
  // `iconScale` of the side wide. Made for Mesh::TilePrism's top uvs.
  static std::shared_ptr<Texture> TileFace(int size, Color base, const Sprite* icon = nullptr, float iconScale = 0.55f);
  // A rounded rectangle with an optional border, as a 9-slice sprite (its border covers the
  // corners), so one small picture stretches to any panel size.
  static std::shared_ptr<Sprite> RoundedPanel(std::string name, int width, int height, float radius, Color fill,
                                              Color border = Color::clear(), float borderWidth = 0.0f);
  // A black disc fading out to the rim (`softness` 0: hard edge, 1: fades from the centre).
  static std::shared_ptr<Texture> BlobShadow(int size = 64, float softness = 0.6f);
  static std::shared_ptr<Texture> VerticalGradient(int width, int height, Color bottom, Color top);
  static std::shared_ptr<Texture> RadialGradient(int size, Color inner, Color outer);
  // A white round dot with a soft rim: the default particle.
  static std::shared_ptr<Texture> SoftDot(int size = 32);
  static std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);
};

}  // namespace pb
