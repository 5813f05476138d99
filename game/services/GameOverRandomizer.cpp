#include "game/services/GameOverRandomizer.h"

#include "engine/ui/Image.h"

void GameOverRandomizer::Start() {
  if (Stickers.empty()) return;
  for (auto& spot : stickerPoxSpots)
    if (spot) spot->sprite = Stickers[static_cast<size_t>(random_.Pick(*this, static_cast<int>(Stickers.size()), randomSeed))];
}
