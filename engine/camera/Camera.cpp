#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace pb {

Camera* Camera::main(Runtime& runtime) {
  Camera* first = nullptr;
  // Inactive objects too, left out by the camera's own flag: the same answer without walking
  // every object's parents (it is asked several times a frame).
  for (Camera* c : runtime.FindObjectsOfType<Camera>(true)) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const { return const_cast<Camera*>(this)->runtime().screen().aspect(); }

Matrix4x4 Camera::viewMatrix() const { return Matrix4x4::View(transform().position(), transform().rotation()); }

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
  const Screen& s = const_cast<Camera*>(this)->runtime().screen();
  float nx = (p.x / static_cast<float>(s.width)) * 2.0f - 1.0f;
  float ny = (p.y / static_cast<float>(s.height)) * 2.0f - 1.0f;
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vector3 local{nx * t * aspect(), ny * t, 1.0f};
  Vector3 dir = (transform().rotation() * local).normalized();
  return {transform().position(), dir};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Screen& s = const_cast<Camera*>(this)->runtime().screen();
  Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  if (std::fabs(local.z) < 1e-6f) local.z = 1e-6f;
  float nx = local.x / (local.z * t * aspect());
  float ny = local.y / (local.z * t);
  return {(nx + 1.0f) * 0.5f * static_cast<float>(s.width), (ny + 1.0f) * 0.5f * static_cast<float>(s.height),
          local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
  Ray r = ScreenPointToRay({p.x, p.y});
  // z is the distance along the camera's forward axis, not along the ray.
  float along = Vector3::Dot(r.direction, transform().forward());
  return r.origin + r.direction * (along > 1e-6f ? p.z / along : p.z);
}

}  // namespace pb
