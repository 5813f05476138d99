/*
 * Takes the pose once; later moves leave the record unchanged.
 */
#include "game/services/ReturnToOGPosition.h"

#include "engine/core/Transform.h"

void ReturnToOGPosition::Start() {
  startPosition = transform().position();
  startRotation = transform().eulerAngles();
}
