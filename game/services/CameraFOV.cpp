#include "game/services/CameraFOV.h"

#include <charconv>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"

namespace {
// The shortest text that reads back as the same float ("0.45", "0.5625").
std::string ShortFloat(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

void CameraFOV::Start() {
  screenWidth = runtime().screen().width;
  screenHeight = runtime().screen().height;
  // A surface of no width (a minimized window) counts as a phone rather than dividing by zero.
  aspectRatio = screenWidth > 0 ? static_cast<float>(screenHeight) / static_cast<float>(screenWidth) : 0.0f;
  runtime().log().Info("Width: " + std::to_string(screenWidth) + " Height: " + std::to_string(screenHeight) +
                       " AR: " + ShortFloat(aspectRatio));
  if (!virtualCamera) return;
  virtualCamera->lens.fieldOfView = static_cast<float>(aspectRatio > kTabletAspectAbove ? FOV_Tablet : FOV_Phone);
}
