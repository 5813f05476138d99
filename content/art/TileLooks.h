#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace pb {
class FontFace;
class GameObject;
class Material;
class Mesh;
class SpriteRenderer;
struct Sprite;
}  // namespace pb

// Pieces that tile looks are made of, for the boards' skin templates (which are built when a
// tile is dressed, after the scene build, so they take no kit).
struct TileLooks {
  // The sticker on a tile's top: `colour` with the emoji in its middle, `iconScale` of the
  // side wide.
  static std::shared_ptr<pb::Material> Sticker(pb::FontFace& emojiFont, const std::string& name, pb::Color colour,
                                               const std::string& emoji, float iconScale = 0.64f);
  // A picture `height` units tall on a child "Icon" of `root` at `at`; a skin's animations
  // move that child.
  static pb::SpriteRenderer& StandingIcon(pb::GameObject& root, std::shared_ptr<pb::Sprite> sprite, pb::Vector3 at,
                                          float height);
  // A drawable child of `parent`.
  static pb::GameObject& Solid(pb::GameObject& parent, const std::string& name, std::shared_ptr<pb::Mesh> mesh,
                               std::shared_ptr<pb::Material> material, pb::Vector3 position, pb::Vector3 euler = {},
                               pb::Vector3 scale = {1, 1, 1});
};
