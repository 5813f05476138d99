#include "content/scenes/PieceTag.h"

#include "content/art/BoardArt.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"

void PieceTag::Start() {
  if (!owner || !badge) return;
  // The player's own colour, as on the cards, with a number that reads on it.
  badge->sprite = BadgeFor(owner->PlayerPort, owner->PlayerColor);
  badge->color = pb::Color::white();
}

std::shared_ptr<pb::Sprite> PieceTag::BadgeFor(int port, pb::Color colour) {
  colour.a = 1.0f;
  return BoardArt::Badge("P" + std::to_string(port), kBadgePixels, colour, GameSettingsData::LabelColorOn(colour));
}
