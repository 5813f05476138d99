#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/image/Sprite.h"

namespace pb {

enum class SpriteFacing {
  Billboard,  // always turned to the camera, upright on screen
  Upright,    // a flat cut-out in its object's XY plane, its picture facing the object's +Z
};

// A sprite standing in the world (characters, stickers, icons over tiles). Drawn after the
// opaque meshes, sorted with the transparent things, lit by nothing (its colours as drawn).
class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  // World units before the object's scale; zero: the sprite's pixels / pixelsPerUnit.
  Vector2 size;
  SpriteFacing facing = SpriteFacing::Billboard;
  bool flipX = false;
  bool flipY = false;
  // Among sprites at the same distance, higher orders draw later (on top).
  int sortingOrder = 0;

  // World size after the sprite's own size rule, before the transform's scale.
  Vector2 drawSize() const;
};

inline Vector2 SpriteRenderer::drawSize() const {
  if (size.x > 0.0f && size.y > 0.0f) return size;
  if (!sprite || sprite->pixelsPerUnit <= 0.0f) return {1, 1};
  return {sprite->rect.width / sprite->pixelsPerUnit, sprite->rect.height / sprite->pixelsPerUnit};
}

}  // namespace pb
