#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BehaviourCache.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace pb {

// A body simulated by the physics world. Its colliders are those on its object and on
// children that have no rigidbody of their own; with none it still falls, but touches nothing.
// Its centre of mass is its object's origin.
//
// After every physics step the world writes the body's pose into its Transform. A Transform
// moved by game code between steps teleports the body at the next step (keeping its
// velocity). A kinematic body is moved only by code: MovePosition/MoveRotation move it over
// the next step (pushing dynamic bodies it meets), setting its Transform teleports it.
//
// Everything here may be called at any time, also before the object is woken; values given
// before the body exists are used when it is made. Non-finite input (NaN, infinity) is refused
// with a warning in the log, so one bad value cannot poison the simulation.
class Rigidbody final : public Component {
 public:
  float mass() const { return mass_; }
  // Clamped to at least 1e-7 kg.
  void SetMass(float kilograms);
  // Linear drag per second: each step multiplies the velocity by max(0, 1 - drag * dt).
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  // Switching keeps the pose. Becoming kinematic stops the body; becoming dynamic again it
  // starts at rest. Forces on a kinematic body are ignored.
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool value);
  // Radians per second. It holds within a step too: the body never turns faster than this,
  // however hard a torque kicks it, and keeps at most this spin after the step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  int constraints() const { return constraints_; }
  void SetConstraints(int rigidbodyConstraints);
  // Whether this body's speed and spin may cut a step into sub-steps (PhysicsWorld::SubStepsFor).
  // Scenery whose flight must not change how the rest of the world is stepped turns it off.
  // It is then stepped in the parts the other bodies need, it is not swept for continuous
  // collision, and when kinematic it sleeps in the steps nothing moves it.
  bool pacesSubSteps = true;

  // World-space metres per second and radians per second.
  Vector3 velocity() const;
  void SetVelocity(Vector3 value);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 value);

  // The body's world pose as the simulation has it (a pending MovePosition/MoveRotation
  // included).
  Vector3 position() const;
  Quaternion rotation() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  // World-space torque; Acceleration and VelocityChange ignore the inertia.
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // A force at a world point: pushes and, off the centre of mass, turns.
  void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `center` with `force` × (1 − d / radius), d being the distance
  // from the true centre to the body's centre of mass; nothing at or beyond `radius` (a radius
  // of 0 or less reaches everywhere at full force). The push points away from the centre
  // lowered by `upwardsModifier` (so a positive value lifts what it hits).
  void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Kinematic bodies travel to the target over the next physics step; a dynamic body is
  // placed there (a teleport that keeps its velocity).
  void MovePosition(Vector3 worldPosition);
  void MoveRotation(Quaternion worldRotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactDispatcher;
  // False (with a warning naming `what`) for NaN or infinite input.
  bool Finite(float v, const char* what) const;
  bool Finite(Vector3 v, const char* what) const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float maxAngularVelocity_ = 7.0f;
  int constraints_ = RigidbodyConstraints::None;
  // Velocities before the body exists (read back while it has none).
  Vector3 velocity_;
  Vector3 angularVelocity_;
  // Moves requested since the last step.
  bool hasMovePosition_ = false;
  Vector3 movePosition_;
  bool hasMoveRotation_ = false;
  Quaternion moveRotation_;

  BehaviourCache receivers_;             // of this body's object, for its child colliders' contacts
  PhysicsWorld* world_ = nullptr;        // set while the body is in the world
  PhysicsWorld::Body* body_ = nullptr;   // owned by the world
};

}  // namespace pb
