#include "game/services/GameOverRandomizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

namespace {

// How many game-over screens this run has dressed, so the next game's stickers differ.
struct GameOverScreens final : pb::Service {
  explicit GameOverScreens(pb::Runtime&) {}
  std::uint64_t shown = 0;
};

}  // namespace

void GameOverRandomizer::Start() {
  // The stickers decorate: they never catch a tap meant for the window's buttons.
  for (auto& spot : stickerPoxSpots)
    if (spot) spot->raycastTarget = false;
  if (Stickers.empty()) return;
  std::uint64_t seed = randomSeed;
  if (seed == 0) {
    // A fresh pick every game: from the game's seed, the screen's name and how many games
    // this run has shown. None of it takes a number from the game's own stream.
    const std::uint64_t game = ++runtime().GetService<GameOverScreens>().shown;
    seed = (PropRandom::SeedFromName(gameObject().name) ^ (runtime().options().seed * 0x9E3779B97F4A7C15ull) ^
            (game * 0xC2B2AE3D27D4EB4Full)) |
           1u;
  }
  for (auto& spot : stickerPoxSpots)
    if (spot) spot->sprite = Stickers[static_cast<size_t>(random_.Pick(*this, static_cast<int>(Stickers.size()), seed))];
}
