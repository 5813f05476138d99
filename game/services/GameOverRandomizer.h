#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/props/PropRandom.h"

namespace pb {
class Image;
struct Sprite;
}  // namespace pb

// Sticks a sticker picked at random on each spot of the game-over screen at its start step.
class GameOverRandomizer : public pb::Behaviour {
 public:
  std::vector<std::shared_ptr<pb::Sprite>> Stickers;
  std::vector<pb::Ref<pb::Image>> stickerPoxSpots;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  void Start() override;

 private:
  PropRandom random_;
};
