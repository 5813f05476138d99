#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace pb {

bool Rigidbody::Finite(float v, const char* what) const {
  if (std::isfinite(v)) return true;
  gameObject().runtime().log().Warning(std::string("physics: ignored a non-finite ") + what + " on " +
                                       gameObject().name);
  return false;
}

// Folds the three components into one number for the scalar overload, so a vector with several bad
// components logs one warning, not three.
bool Rigidbody::Finite(Vector3 v, const char* what) const {
  bool finite = std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  return Finite(finite ? 0.0f : NAN, what);
}

void Rigidbody::OnEnable() { runtime().GetService<PhysicsWorld>().AddRigidbody(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveRigidbody(*this);
}

void Rigidbody::SetMass(float kilograms) {
  if (!Finite(kilograms, "mass")) return;
  // The floor keeps the mass above zero: SetMass(0) and SetMass(-5) both store 1e-7.
  mass_ = kilograms > 1e-7f ? kilograms : 1e-7f;
  if (world_) world_->ApplySettings(*this);
}

void Rigidbody::SetDrag(float value) {
  if (!Finite(value, "drag")) return;
  drag_ = value > 0.0f ? value : 0.0f;
  if (world_) world_->ApplySettings(*this);
}

void Rigidbody::SetAngularDrag(float value) {
  if (!Finite(value, "angular drag")) return;
  angularDrag_ = value > 0.0f ? value : 0.0f;
  if (world_) world_->ApplySettings(*this);
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  if (world_) world_->ApplySettings(*this);
}

void Rigidbody::SetKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  if (world_) world_->ApplySettings(*this);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  // Only NaN is refused. Infinity passes and means no limit, since no finite spin compares greater
  // than it in SetAngularVelocity.
  if (std::isnan(radiansPerSecond)) return;
  maxAngularVelocity_ = radiansPerSecond > 0.0f ? radiansPerSecond : 0.0f;
}

void Rigidbody::SetConstraints(int rigidbodyConstraints) {
  // Bits outside FreezeAll are dropped, so constraints() can return something other than what was
  // passed in.
  constraints_ = rigidbodyConstraints & RigidbodyConstraints::FreezeAll;
  if (world_) world_->ApplySettings(*this);
}

Vector3 Rigidbody::velocity() const { return world_ ? world_->Velocity(*this) : velocity_; }

void Rigidbody::SetVelocity(Vector3 value) {
  if (!Finite(value, "velocity")) return;
  if (world_)
    world_->SetVelocity(*this, value);
  else
    velocity_ = value;
}

Vector3 Rigidbody::angularVelocity() const { return world_ ? world_->AngularVelocity(*this) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vector3 value) {
  if (!Finite(value, "angular velocity")) return;
  if (world_) {
    world_->SetAngularVelocity(*this, value);
    return;
  }
  float m = value.magnitude();
  // Scales the whole vector so the axis is kept: with a limit of 7, (0, 14, 0) becomes (0, 7, 0).
  // The limit is never negative, so a zero spin fails the comparison and nothing is divided by
  // zero.
  angularVelocity_ = m > maxAngularVelocity_ ? value * (maxAngularVelocity_ / m) : value;
}

Vector3 Rigidbody::position() const {
  if (world_) return world_->BodyPosition(*this);
  // A target given by MovePosition before the body exists is reported at once, ahead of the
  // Transform.
  return hasMovePosition_ ? movePosition_ : transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (world_) return world_->BodyRotation(*this);
  return hasMoveRotation_ ? moveRotation_ : transform().rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!Finite(force, "force") || !world_) return;
  world_->ApplyForce(*this, force, nullptr, mode);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!Finite(torque, "torque") || !world_) return;
  world_->ApplyTorque(*this, torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
  if (!Finite(force, "force") || !Finite(worldPosition, "force position") || !world_) return;
  world_->ApplyForce(*this, force, &worldPosition, mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!Finite(force, "explosion force") || !Finite(radius, "explosion radius") ||
      !Finite(upwardsModifier, "explosion modifier") || !Finite(center, "explosion centre"))
    return;
  if (!world_) return;
  Vector3 body = position();
  float distance = Vector3::Distance(body, center);
  float falloff = 1.0f;
  if (radius > 0.0f) {
    // Returning here keeps the falloff positive. With radius 4 and distance 1 it is 0.75, so a
    // force of 100 pushes with 75.
    if (distance >= radius) return;
    falloff = 1.0f - distance / radius;
  }
  // Only the direction uses the lowered centre. For a body at (1, 0, 0), a centre at the origin
  // and a modifier of 1, away is (1, 1, 0), a push 45 degrees upward.
  Vector3 away = body - (center - Vector3{0.0f, upwardsModifier, 0.0f});
  // A body right on the lowered centre has no direction to normalise, so it is pushed straight up.
  Vector3 direction = away.sqrMagnitude() > 1e-12f ? away.normalized() : Vector3::up();
  world_->ApplyForce(*this, direction * (force * falloff), nullptr, mode);
}

void Rigidbody::MovePosition(Vector3 worldPosition) {
  if (!Finite(worldPosition, "move position")) return;
  movePosition_ = worldPosition;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion worldRotation) {
  // The || stops at the first failure, so a bad quaternion logs a single warning.
  if (!Finite(worldRotation.w, "move rotation") ||
      !Finite(Vector3{worldRotation.x, worldRotation.y, worldRotation.z}, "move rotation"))
    return;
  moveRotation_ = worldRotation.normalized();
  hasMoveRotation_ = true;
}

void Rigidbody::Sleep() {
  if (world_) world_->SetSleeping(*this, true);
}

void Rigidbody::WakeUp() {
  if (world_) world_->SetSleeping(*this, false);
}

bool Rigidbody::IsSleeping() const { return world_ && world_->IsSleeping(*this); }

}  // namespace pb
