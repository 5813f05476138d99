/*
 * Adds a random quarter turn to the tile's y angle: a tile at 30 that draws 0.6 turns by -90 and
 * ends at -60.
 */
#include "game/props/TileRotation.h"

#include "engine/core/Runtime.h"

float TileRotation::RandomRotation(float value) {
  if (value <= 0.25f) return 0.0f;
  if (value <= 0.5f) return 90.0f;
  if (value <= 0.75f) return -90.0f;
  return 180.0f;
}

void TileRotation::Start() {
  const float y = transform().localEulerAngles().y;
  const float angle = RandomRotation(runtime().random().Value());
  transform().SetLocalEulerAngles({180.0f, y + angle, 0.0f});
}
