#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace pb {

// A camera's lens: what a virtual camera sets on the real one.
struct LensSettings {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 500.0f;
};

// Where a camera is, where it looks and through what lens: the output of a virtual camera,
// and what the brain blends between.
struct CameraState {
  Vector3 position;
  Quaternion rotation;
  LensSettings lens;

  // Position and lens along a straight line, rotation the shortest way round.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace pb
