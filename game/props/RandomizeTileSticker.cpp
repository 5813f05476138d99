/*
 * Gives a tile a random sprite using the runtime's stream, drawing nothing when the renderer or
 * list is missing.
 */
#include "game/props/RandomizeTileSticker.h"

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

void RandomizeTileSticker::Start() {
  if (!sticker || stickerSprite.empty()) return;
  const int index = runtime().random().Range(0, static_cast<int>(stickerSprite.size()));
  sticker->sprite = stickerSprite[static_cast<std::size_t>(index)];
}
