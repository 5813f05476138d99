#pragma once
#include "engine/core/Behaviour.h"
#include "game/props/PropRandom.h"

// Turns a rock to one of four right angles about each axis at its start step, so a heap of
// the same rock looks like many rocks.
class RockRotation : public pb::Behaviour {
 public:
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  // The angle for a draw v in [0, 1]: up to 0.25 gives 0, up to 0.5 gives 90, up to 0.75 -90,
  // above that 180.
  static float AngleFor(float v);
  void Start() override;

 private:
  PropRandom random_;
};
