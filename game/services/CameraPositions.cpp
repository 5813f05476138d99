#include "game/services/CameraPositions.h"

void CameraPositions::SwitchPosition() {}

void CameraPositions::SwitchPosition(std::int32_t) {}
