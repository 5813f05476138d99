#pragma once
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/image/Texture.h"

namespace pb {

// A rectangle of a texture with a name. The game shows a character sprite's name as the
// character's name, so sprites are always named.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                 // pixels within the texture
  Vector2 pivot{0.5f, 0.5f}; // normalized within rect
  float pixelsPerUnit = 100.0f;
  float border = 0.0f;       // 9-slice border in pixels (0: stretched whole)

  static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture> texture);
};

inline std::shared_ptr<Sprite> Sprite::FromTexture(std::string spriteName, std::shared_ptr<Texture> tex) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(spriteName);
  if (tex) s->rect = {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
  s->texture = std::move(tex);
  return s;
}

}  // namespace pb
