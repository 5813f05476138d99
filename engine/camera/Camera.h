#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace pb {

class Runtime;

// A perspective camera looking along its transform's +Z. Screen points are pixels of the
// runtime's Screen, origin bottom-left; the aspect ratio always follows the screen.
// The first enabled camera tagged "MainCamera" (else the first enabled camera) is main().
class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 500.0f;
  Color backgroundColor{0.35f, 0.62f, 0.85f, 1.0f};
  int cullingMask = ~0;  // layers drawn

  static Camera* main(Runtime& runtime);

  float aspect() const;
  Matrix4x4 viewMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // Ray from the camera through a screen point (pixels).
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  // x, y in screen pixels; z is the distance in front of the camera (negative: behind).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screenPointAndDistance) const;
};

}  // namespace pb
