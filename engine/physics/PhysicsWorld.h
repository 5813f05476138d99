#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace pb {

class Collider;
class ContactDispatcher;
class Rigidbody;

// The runtime's rigid-body world (runtime.GetService<PhysicsWorld>(); made by the first
// collider or rigidbody). In every fixed step, after all FixedUpdates, Step runs once:
//   1. colliders and rigidbodies enabled, disabled or changed since the last step are
//      brought in; Transforms moved by game code teleport their bodies; kinematic moves are
//      set up;
//   2. one simulation step of exactly the fixed step length, cut into sub-steps while a body
//      spins or moves fast (see SubStepsFor); the step's forces act over all of it;
//   3. the poses of moving bodies are written back into their Transforms;
//   4. contact callbacks: OnCollisionEnter/Stay/Exit and OnTriggerEnter/Stay/Exit, to every
//      active and enabled Behaviour on the objects of both colliders (and on the object of a
//      collider's rigidbody when that is another object). A pair is Entered in the first step
//      its colliders touch, Stays in every later step they still touch and Exits in the first
//      step they no longer do, or once either collider has left the world (disabled,
//      deactivated or destroyed; a destroyed one's partners hear its Exit as it goes). An Exit
//      only ever follows an Enter. Resting bodies that fell asleep keep their contacts (they
//      Stay). Callbacks may destroy objects, disable colliders and change bodies; the world
//      is not stepping while they run. Each step's callbacks come in the order the pairs first
//      touched.
// Contacts need a rigidbody on at least one side: two static colliders never touch, nor
// does a kinematic body touch a static or kinematic one, except that triggers report every
// overlap with a collider that has a rigidbody (kinematic included) and trigger–trigger
// overlaps when one of them has a rigidbody.
//
// Same inputs give the same results within one build of the program.
class PhysicsWorld : public Service {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Surfaces closer than this (metres) count as touching.
  static constexpr float kContactOffset = 0.01f;
  // Sub-steps: a body turns at most this far (radians) in one, and a step has at most this many.
  static constexpr float kMaxTurnPerSubStep = 0.1f;
  static constexpr int kMaxSubSteps = 8;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 value);
  // Whether queries report triggers when they ask QueryTriggerInteraction::UseGlobal.
  bool queriesHitTriggers = true;

  // One physics step of `seconds` (the FixedStep hook passes the fixed step length). Asked for
  // from inside a contact callback it does nothing but log a warning.
  void Step(float seconds);
  // Brings the world up to date with the scene (step 1 above) without simulating.
  void SyncTransforms();

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  Runtime& runtime() const { return runtime_; }

  // ---- For Collider and Rigidbody ------------------------------------------------------
  struct Body;           // one simulated object
  struct ColliderState;  // the world's view of one collider
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddRigidbody(Rigidbody& rigidbody);
  void RemoveRigidbody(Rigidbody& rigidbody);
  // Pushes the rigidbody's settings (mass, drag, gravity, kinematic, constraints).
  void ApplySettings(Rigidbody& rigidbody);
  Vector3 Velocity(const Rigidbody& rigidbody) const;
  void SetVelocity(Rigidbody& rigidbody, Vector3 value);
  Vector3 AngularVelocity(const Rigidbody& rigidbody) const;
  void SetAngularVelocity(Rigidbody& rigidbody, Vector3 value);
  Vector3 BodyPosition(const Rigidbody& rigidbody) const;
  Quaternion BodyRotation(const Rigidbody& rigidbody) const;
  // `worldPoint` null: at the centre of mass.
  void ApplyForce(Rigidbody& rigidbody, Vector3 force, const Vector3* worldPoint, ForceMode mode);
  void ApplyTorque(Rigidbody& rigidbody, Vector3 torque, ForceMode mode);
  void SetSleeping(Rigidbody& rigidbody, bool sleeping);
  bool IsSleeping(const Rigidbody& rigidbody) const;

 private:
  struct Impl;
  struct Watch;
  void FlushStructure();
  void RebuildWatches();
  void PushOwn(Watch& watch, unsigned version);
  void WakeAround(Body& body);
  void PushRigid(Body& body, unsigned version);
  void BuildRigidShape(Body& body);
  void BuildOwnBody(Body& body, unsigned version);
  void UpdateMassProperties(Body& body);
  void PushTransforms();
  void SettleScenery(Body& body);
  // Turns the coming step's torques into spin within each body's spin limit.
  void SpinUpToLimits(float seconds);
  // How many parts the coming step of `seconds` needs, from the fastest dynamic body.
  int SubStepsFor(float seconds) const;
  void PullTransforms();
  void CollectContacts();

  Runtime& runtime_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<ContactDispatcher> contacts_;
  int hookId_ = 0;
  bool stepping_ = false;  // inside Step (contact callbacks included)
};

}  // namespace pb
