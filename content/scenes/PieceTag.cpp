#include "content/scenes/PieceTag.h"

#include "content/art/BoardArt.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/piece.h"

void PieceTag::Start() {
  if (!owner || !badge) return;
  badge->sprite = BoardArt::Badge("P" + std::to_string(owner->PlayerPort));
  // A pale player colour keeps the dark number readable on every seat's badge.
  badge->color = BoardArt::Lighter(owner->PlayerColor, 0.35f);
  badge->color.a = 1.0f;
}
