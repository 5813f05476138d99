/*
 * Maps three random draws to right angles and sets them as the rock's world rotation.
 */
#include "game/services/RockRotation.h"

#include "engine/core/Transform.h"

float RockRotation::AngleFor(float v) { return v <= 0.25f ? 0.0f : v <= 0.5f ? 90.0f : v <= 0.75f ? -90.0f : 180.0f; }

void RockRotation::Start() {
  pb::RandomStream& random = random_.Of(*this, randomSeed);
  // One draw per axis: 0.1, 0.3 and 0.9 give 0, 90 and 180 degrees. Reordering the draws changes
  // the pose a seed gives.
  const float x = AngleFor(random.Value());
  const float y = AngleFor(random.Value());
  const float z = AngleFor(random.Value());
  transform().SetEulerAngles({x, y, z});
}
