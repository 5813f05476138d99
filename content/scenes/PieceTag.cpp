#include "content/scenes/PieceTag.h"

#include "content/art/BoardArt.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"

void PieceTag::Start() {
  if (!owner || !badge) return;
  // The player's own colour, as on the cards, with a number that reads on it.
  pb::Color fill = owner->PlayerColor;
  fill.a = 1.0f;
  badge->sprite = BoardArt::Badge("P" + std::to_string(owner->PlayerPort), kBadgePixels, fill,
                                  GameSettingsData::LabelColorOn(fill));
  badge->color = pb::Color::white();
}
