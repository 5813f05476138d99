#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class SpriteRenderer;
struct Sprite;
}  // namespace pb

// Prints one of the board's decorative stickers on a tile at its start step, chosen
// uniformly from stickerSprite (none when the list is empty).
class RandomizeTileSticker : public pb::Behaviour {
 public:
  pb::Ref<pb::SpriteRenderer> sticker;
  std::vector<std::shared_ptr<pb::Sprite>> stickerSprite;

 protected:
  void Start() override;
};
