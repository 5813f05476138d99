/*
 * Matches displays to the owner's stickers by index, writing only what differs; stickers beyond
 * the last display are not shown.
 */
#include "content/scenes/PieceStickers.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/piece.h"

void PieceStickers::LateUpdate() {
  if (!owner) return;
  for (std::size_t k = 0; k < displays.size(); ++k) {
    if (!displays[k]) continue;
    // The size check must come first, as the list may be shorter than displays.
    const bool worn = k < owner->stickers.size() && owner->stickers[k];
    if (worn && displays[k]->sprite != owner->stickers[k]) displays[k]->sprite = owner->stickers[k];
    if (displays[k]->gameObject().activeSelf() != worn) displays[k]->gameObject().SetActive(worn);
  }
}
