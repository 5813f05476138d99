#pragma once
#include "engine/core/Behaviour.h"

// Turns a tile a random quarter about the vertical axis at its start step, so a board of
// identical tiles does not look stamped out. The tile's model stands upright at x = 180, so
// the x angle is forced to 180 and the z angle to 0 whatever the scene gave them.
class TileRotation : public pb::Behaviour {
 public:
  // v in 0..1 to a quarter turn: up to 0.25 none, up to 0.5 +90, up to 0.75 -90, else 180.
  static float RandomRotation(float value);

 protected:
  void Start() override;
};
