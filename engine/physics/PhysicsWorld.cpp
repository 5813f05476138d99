#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereBoxAlgorithm.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"

namespace pb {

namespace {

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBullet(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
// Bullet keeps unit rotations; Transform normalizes what it is given.
Quaternion FromBullet(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bitwise, so a NaN field reads as unchanged rather than changed in every step.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(const Vector3& a, const Vector3& b) {
  return SameBits(a.x, b.x) & SameBits(a.y, b.y) & SameBits(a.z, b.z);
}

// Which of our collider types a collider is, found once when it joins the world.
enum class ColliderKind { Box, Sphere, Capsule, ConvexMesh, Other };

ColliderKind KindOf(const Collider& c) {
  if (dynamic_cast<const BoxCollider*>(&c)) return ColliderKind::Box;
  if (dynamic_cast<const SphereCollider*>(&c)) return ColliderKind::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&c)) return ColliderKind::Capsule;
  if (dynamic_cast<const MeshCollider*>(&c)) return ColliderKind::ConvexMesh;
  return ColliderKind::Other;
}

[[gnu::noinline]] bool SameDescribedShape(const Collider& c, const ColliderShape& built) {
  ColliderShape now;
  c.DescribeShape(now);
  return now == built;
}

// Whether a collider's fields still describe the shape built from them. Asked in every step
// for every collider, so it reads the fields directly.
bool SameShape(const Collider& c, ColliderKind kind, const ColliderShape& built) {
  switch (kind) {
    case ColliderKind::Box: {
      auto& b = static_cast<const BoxCollider&>(c);
      return SameBits(b.center, built.center) & SameBits(b.size, built.size);
    }
    case ColliderKind::Sphere: {
      auto& s = static_cast<const SphereCollider&>(c);
      return SameBits(s.center, built.center) & SameBits(s.radius, built.radius);
    }
    case ColliderKind::Capsule: {
      auto& k = static_cast<const CapsuleCollider&>(c);
      return SameBits(k.center, built.center) & SameBits(k.radius, built.radius) &
             SameBits(k.height, built.height) & (k.direction == built.direction);
    }
    case ColliderKind::ConvexMesh: {
      auto& m = static_cast<const MeshCollider&>(c);
      return m.points.size() == built.points.size() &&
             (m.points.empty() ||
              std::memcmp(m.points.data(), built.points.data(), m.points.size() * sizeof(Vector3)) == 0);
    }
    case ColliderKind::Other: break;
  }
  return SameDescribedShape(c, built);
}

// Sizes below a tenth of a millimetre (or nonsense) become a tenth of a millimetre.
float Positive(float v) { return std::isfinite(v) && v > 1e-4f ? v : 1e-4f; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Sum of the local-pose versions from `t` up to, not including, `stop`. Every version only
// grows, so the sum changes whenever any transform on the way changes (re-parenting included).
unsigned ChainVersion(const Transform* t, const Transform* stop = nullptr) {
  unsigned sum = 0;
  for (; t && t != stop; t = t->parent()) sum += t->version();
  return sum;
}

// Bullet multiplies the velocity by (1 - damping)^dt each step; a drag D should multiply it by
// max(0, 1 - D dt), so the damping is 1 - (1 - D dt)^(1/dt).
btScalar DampingFor(float drag, float dt) {
  if (!(drag > 0.0f) || !(dt > 0.0f)) return 0;
  float keep = 1.0f - drag * dt;
  if (keep <= 0.0f) return 1;
  return static_cast<btScalar>(1.0 - std::pow(static_cast<double>(keep), 1.0 / dt));
}

float Combine(float a, float b, PhysicMaterialCombine ruleA, PhysicMaterialCombine ruleB) {
  switch (std::max(ruleA, ruleB)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

// Below this a body counts as still; after two seconds still it sleeps (Bullet's time).
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.2f;
// Scenery counts as still below these (a piece rolling out its last few centimetres), and
// sleeps after a tenth of a second still; other bodies take Bullet's two seconds.
constexpr btScalar kScenerySleepLinear = 0.25f;
constexpr btScalar kScenerySleepAngular = 1.5f;
constexpr btScalar kScenerySettleSeconds = 0.1f;
// Inertia used by a body with no colliders: a solid ball of 0.5 m radius, per kilogram.
constexpr float kEmptyInertiaPerKilogram = 0.1f;

}  // namespace

// ---- records ----------------------------------------------------------------------------

struct PhysicsWorld::ColliderState {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's; lives as long as it
  ColliderKind kind = ColliderKind::Other;
  Body* body = nullptr;  // where its shape lives; null until placed
  bool ownsBody = false;  // a static or trigger body made for this collider alone
  int childIndex = -1;    // in its rigid body's children
  ColliderShape shape;       // as last built
  Vector3 scale{1, 1, 1};    // lossy scale as last built
  unsigned localVersion = 0;  // ChainVersion from the collider to its rigid body, as last built
};

struct PhysicsWorld::Body {
  enum class Kind { Rigid, Static, Trigger };
  Kind kind = Kind::Static;
  Transform* transform = nullptr;        // the rigidbody's or the collider's; outlives the body
  Rigidbody* rigidbody = nullptr;        // Rigid: its owner; Trigger: the attached rigidbody, if any
  ColliderState* single = nullptr;       // Static and Trigger: its collider
  std::vector<ColliderState*> children;  // Rigid: child index order; null once removed
  bool compound = false;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  bool inWorld = false;
  bool shapeDirty = true;
  bool kinematic = false;        // as applied to Bullet
  bool attachedAsKinematic = false;  // Trigger: built following a rigidbody
  bool kinematicMove = false;    // a kinematic move runs in this step
  bool moved = false;            // Rigid: teleported or moved kinematically in this step's push
  std::size_t watch = 0;         // Static and Trigger: its entry in Impl::watches
  unsigned version = 0;          // ChainVersion of its transform when the pose was last exchanged
  Vector3 velocityBeforeStep;
  float innerRadius = 0.5f;      // Rigid: half the shortest side of its shape's box

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
  GameObject& owner() const { return transform->gameObject(); }
  Collider* ColliderAt(int index) const {
    if (kind != Kind::Rigid) return single ? single->collider : nullptr;
    if (!compound) index = 0;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    ColliderState* s = children[static_cast<std::size_t>(index)];
    return s ? s->collider : nullptr;
  }
  bool dynamic() const { return kind == Kind::Rigid && !kinematic; }
  // Its shape is one collider's alone, whatever contact points say about child indices.
  bool IsSingle() const { return kind != Kind::Rigid || !compound; }
};

// One static or trigger body as polled in every step: its collider's fields as built and where
// to look for changes, kept in one array so the poll reads little besides the game's own
// transforms and colliders.
struct PhysicsWorld::Watch {
  const Transform* transform = nullptr;
  const Collider* collider = nullptr;
  Body* body = nullptr;
  ColliderKind kind = ColliderKind::Other;
  bool trigger = false;  // placed as a trigger
  bool follows = false;  // a trigger riding on a rigidbody: its pose is refreshed every step
  // The fields the body was built from.
  Vector3 center;
  Vector3 size;
  float radius = 0.0f;
  float height = 0.0f;
  int direction = 0;

  bool SameFields(const ColliderShape& built) const;
  void Remember(const ColliderShape& built) {
    center = built.center;
    size = built.size;
    radius = built.radius;
    height = built.height;
    direction = built.direction;
  }
};

namespace {

}  // namespace

// Whether the collider's fields are still the ones remembered (meshes and other kinds compare
// with `built`).
bool PhysicsWorld::Watch::SameFields(const ColliderShape& built) const {
  const Watch& w = *this;
  switch (w.kind) {
    case ColliderKind::Box: {
      auto& b = static_cast<const BoxCollider&>(*w.collider);
      return SameBits(b.center, w.center) & SameBits(b.size, w.size);
    }
    case ColliderKind::Sphere: {
      auto& s = static_cast<const SphereCollider&>(*w.collider);
      return SameBits(s.center, w.center) & SameBits(s.radius, w.radius);
    }
    case ColliderKind::Capsule: {
      auto& k = static_cast<const CapsuleCollider&>(*w.collider);
      return SameBits(k.center, w.center) & SameBits(k.radius, w.radius) & SameBits(k.height, w.height) &
             (k.direction == w.direction);
    }
    default: return SameShape(*w.collider, w.kind, built);
  }
}

namespace {

PhysicsWorld::Body* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsWorld::Body*>(object->getUserPointer()) : nullptr;
}

}  // namespace

namespace {

// Bullet's pools of contact manifolds and pair algorithms are made whole, and every element
// of them written, when the world is: 4,096 of each by default, 4.2 MB resident. Our worlds
// are small (a die, its tray, a few pieces and props' fragments: autoplayed games on every
// board never held more than ten manifolds at once), and past a pool's end Bullet allocates
// one at a time, so a small pool only makes a crowded moment a little slower, never changes
// what happens.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// Bullet's dispatcher, noting in which sub-step each contact began: the first sub-step its
// manifold held points after a spell without any. That is a fact of the two bodies alone,
// unlike the manifold's own age, which follows when the broadphase gets round to dropping a
// pair, and so what else the world holds.
struct Dispatcher final : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  std::unordered_map<const btPersistentManifold*, std::uint64_t> touching;
  std::uint64_t subStep = 0;

  // Before the solver, after the sub-step's collision detection.
  void NoteContacts() {
    for (int m = 0; m < getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = getManifoldByIndexInternal(m);
      if (manifold->getNumContacts() > 0)
        touching.emplace(manifold, subStep);
      else
        touching.erase(manifold);
    }
  }
  void releaseManifold(btPersistentManifold* manifold) override {
    touching.erase(manifold);
    btCollisionDispatcher::releaseManifold(manifold);
  }
};

// When the contact began, then the pair's proxies, which are numbered in the order the
// bodies came into the world.
std::tuple<std::uint64_t, int, int> PairKey(const Dispatcher& dispatcher, const btPersistentManifold& manifold) {
  const btBroadphaseProxy* p0 = manifold.getBody0()->getBroadphaseHandle();
  const btBroadphaseProxy* p1 = manifold.getBody1()->getBroadphaseHandle();
  const int a = p0 ? p0->m_uniqueId : -1;
  const int b = p1 ? p1->m_uniqueId : -1;
  auto it = dispatcher.touching.find(&manifold);
  return {it != dispatcher.touching.end() ? it->second : 0, std::min(a, b), std::max(a, b)};
}

}  // namespace

struct PhysicsWorld::Impl {
  // Which pairs the broadphase hands on (see the class comment for the rules).
  struct Filter final : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      Body* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
      Body* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
      return a && b && impl->ShouldPair(*a, *b);
    }
  };
  // Combines the colliders' materials for every contact before Bullet solves them.
  struct Solver final : btSequentialImpulseConstraintSolver {
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override {
      // The solver's result for a body depends on the order of its contacts, and Bullet hands
      // them over in an order that follows the broadphase's trees and the history of every
      // pair in the world, so a collider added anywhere (scenery far from the die) would
      // change how the die rolls. Sorted by when each contact began and then by its bodies'
      // order of coming into the world, a body's contacts come in the same order whatever
      // else the world holds.
      const auto& stamps = *static_cast<const Dispatcher*>(dispatcher);
      std::stable_sort(manifolds, manifolds + numManifolds,
                       [&stamps](const btPersistentManifold* a, const btPersistentManifold* b) {
                         return PairKey(stamps, *a) < PairKey(stamps, *b);
                       });
      for (int m = 0; m < numManifolds; ++m) {
        btPersistentManifold* manifold = manifolds[m];
        Body* a = BodyOf(manifold->getBody0());
        Body* b = BodyOf(manifold->getBody1());
        const int points = manifold->getNumContacts();
        if (!a || !b || points == 0) continue;
        // Bodies of one collider each (the usual case) need one lookup for all points.
        const bool single = a->IsSingle() && b->IsSingle();
        for (int i = 0; i < points; ++i) {
          btManifoldPoint& point = manifold->getContactPoint(i);
          Collider* ca = a->ColliderAt(single ? -1 : point.m_index0);
          Collider* cb = b->ColliderAt(single ? -1 : point.m_index1);
          if (!ca || !cb) continue;
          const PhysicMaterial& ma = ca->material;
          const PhysicMaterial& mb = cb->material;
          point.m_combinedFriction =
              Combine(ma.dynamicFriction, mb.dynamicFriction, ma.frictionCombine, mb.frictionCombine);
          point.m_combinedRestitution =
              Combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine);
          if (!single) continue;
          for (int j = i + 1; j < points; ++j) {
            btManifoldPoint& other = manifold->getContactPoint(j);
            other.m_combinedFriction = point.m_combinedFriction;
            other.m_combinedRestitution = point.m_combinedRestitution;
          }
          break;
        }
      }
      return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                             constraints, numConstraints, info, debugDrawer,
                                                             dispatcher);
    }
  };

  // Bullet's world with two changes. A body's spin limit holds inside the step: the spin it
  // turns with is clamped after the solver has added the step's torques and before the pose
  // is integrated, not only what it keeps afterwards. And a step can be cut into sub-steps
  // that share the step's forces (Bullet clears them only after the last one).
  struct World : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void solveConstraints(btContactSolverInfo& info) override {
      static_cast<Dispatcher*>(getDispatcher())->NoteContacts();
      btDiscreteDynamicsWorld::solveConstraints(info);
    }

    void integrateTransforms(btScalar timeStep) override {
      for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* rigid = m_nonStaticRigidBodies[i];
        if (!rigid->isActive() || rigid->isStaticOrKinematicObject()) continue;
        const auto* body = static_cast<const Body*>(rigid->getUserPointer());
        if (!body || !body->rigidbody) continue;
        const btScalar limit = body->rigidbody->maxAngularVelocity();
        const btVector3 w = rigid->getAngularVelocity();
        const btScalar spin = w.length();
        if (spin > limit) rigid->setAngularVelocity(w * (limit / spin));
      }
      btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    }

    // One step of `seconds` in `subSteps` equal parts: what stepSimulation does for a fixed
    // step, without its clock, so no time is ever carried over to the next call.
    //
    // Moving scenery (bodies that do not pace the sub-steps) is not cut up with the rest:
    // while the others take their parts it is held out of the simulation, and then it takes
    // the whole step on its own while everything else is held. Scenery touches only static
    // colliders, kinematic bodies and other scenery, so neither side feels the other's parts,
    // and a scattered heap costs one step however fast the die spins.
    void StepInParts(btScalar seconds, int subSteps) {
      const btScalar part = seconds / static_cast<btScalar>(subSteps);
      saveKinematicState(seconds);
      applyGravity();
      loose_.clear();
      if (subSteps > 1) {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
          btRigidBody* rigid = m_nonStaticRigidBodies[i];
          const auto* body = static_cast<const Body*>(rigid->getUserPointer());
          if (body && body->rigidbody && !body->rigidbody->pacesSubSteps && body->dynamic() && rigid->isActive())
            loose_.push_back(rigid);
        }
      }
      Hold(loose_);
      for (int i = 0; i < subSteps; ++i) {
        ++static_cast<Dispatcher*>(getDispatcher())->subStep;
        internalSingleStepSimulation(part);
        synchronizeMotionStates();
      }
      Release();
      if (!loose_.empty()) {
        std::vector<btCollisionObject*> others;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
          btCollisionObject* object = m_collisionObjects[i];
          if (object->isActive() && std::find(loose_.begin(), loose_.end(), object) == loose_.end())
            others.push_back(object);
        }
        Hold(others);
        // The others' swept contacts of their last part stay for the step's contact report.
        sceneryPass_ = true;
        internalSingleStepSimulation(seconds);
        sceneryPass_ = false;
        synchronizeMotionStates();
        Release();
      }
      clearForces();
    }

    // Bullet damps and predicts every dynamic body, asleep or not; held ones sit this part out.
    void predictUnconstraintMotion(btScalar timeStep) override {
      if (held_.empty()) {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
        return;
      }
      for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || body->getActivationState() == DISABLE_SIMULATION) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
      }
    }
    void createPredictiveContacts(btScalar timeStep) override {
      if (!sceneryPass_) btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    }
    // The scenery's own step asks no more of the broadphase than new bounds: a search for
    // pairs would move on its gradual clean-up of stale pairs, and how long a pair lasts is
    // what the contact solver remembers from step to step. Scenery meets new partners when
    // the next step's search finds them.
    void performDiscreteCollisionDetection() override {
      if (!sceneryPass_) {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        return;
      }
      updateAabbs();
      btDispatcher* dispatcher = getDispatcher();
      dispatcher->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(),
                                            dispatcher);
    }

   private:
    struct Held {
      btCollisionObject* object;
      int state;
      btScalar deactivationTime;
    };
    std::vector<btRigidBody*> loose_;
    std::vector<Held> held_;
    bool sceneryPass_ = false;

    // Takes objects out of the simulation for a while, keeping how near to sleep they were.
    template <typename T>
    void Hold(const std::vector<T*>& objects) {
      held_.clear();
      for (T* object : objects) {
        held_.push_back({object, object->getActivationState(), object->getDeactivationTime()});
        object->forceActivationState(DISABLE_SIMULATION);
      }
    }
    void Release() {
      for (const Held& h : held_) {
        h.object->forceActivationState(h.state);
        h.object->setDeactivationTime(h.deactivationTime);
      }
      held_.clear();
    }
  };

  btDefaultCollisionConfiguration configuration{PoolSizes()};
  Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  Solver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};
  Filter filter;

  std::vector<std::unique_ptr<ColliderState>> colliders;  // in order of enabling
  std::vector<std::unique_ptr<Body>> bodies;              // in order of making
  std::vector<Body*> rigidBodies;                         // the Rigid ones among them, in the same order
  std::vector<Watch> watches;                             // the others, rebuilt with the structure
  bool structureDirty = false;
  unsigned ignoredLayers[32] = {};  // bit j of [i]: layers i and j pass through each other
  bool anyIgnoredLayers = false;
  float dampingStep = 0.0f;         // the step length the bodies' damping was worked out for

  int LayerOf(const Body& b) const { return b.owner().layer & 31; }

  bool ShouldPair(const Body& a, const Body& b) const {
    if (!a.rigidbody && !b.rigidbody) return false;
    if (a.rigidbody == b.rigidbody) return false;  // a body and its own triggers
    if ((a.kind == Body::Kind::Rigid && a.children.empty()) || (b.kind == Body::Kind::Rigid && b.children.empty()))
      return false;
    if (anyIgnoredLayers && (ignoredLayers[LayerOf(a)] & (1u << LayerOf(b)))) return false;
    if (a.kind == Body::Kind::Trigger || b.kind == Body::Kind::Trigger) return true;
    return a.dynamic() || b.dynamic();
  }
};

// ---- world ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>()), contacts_(std::make_unique<ContactDispatcher>()) {
  impl_->filter.impl = impl_.get();
  SphereBoxAlgorithm::Register(impl_->dispatcher);
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->world.setGravity(ToBullet(gravity_));
  // Static bodies are refreshed by hand when they move, so only moving ones need new bounds.
  impl_->world.setForceUpdateAllAabbs(false);
  hookId_ = runtime_.AddPhaseHook(FramePhase::FixedStep, [this] { Step(runtime_.time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
  runtime_.RemovePhaseHook(hookId_);
  for (auto& state : impl_->colliders) {
    state->collider->world_ = nullptr;
    state->collider->state_ = nullptr;
    state->collider->attachedRigidbody_ = nullptr;
  }
  for (auto& body : impl_->bodies) {
    if (body->kind == Body::Kind::Rigid && body->rigidbody) {
      body->rigidbody->world_ = nullptr;
      body->rigidbody->body_ = nullptr;
    }
    if (body->inWorld) impl_->world.removeCollisionObject(body->object.get());
  }
  impl_->rigidBodies.clear();
  impl_->bodies.clear();
}

void PhysicsWorld::SetGravity(Vector3 value) {
  if (!Finite(value)) {
    runtime_.log().Warning("physics: ignored a non-finite gravity");
    return;
  }
  gravity_ = value;
  impl_->world.setGravity(ToBullet(value));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    runtime_.log().Warning("physics: layers run from 0 to 31");
    return;
  }
  auto set = [&](int a, int b) {
    if (ignore)
      impl_->ignoredLayers[a] |= 1u << b;
    else
      impl_->ignoredLayers[a] &= ~(1u << b);
  };
  set(layer1, layer2);
  set(layer2, layer1);
  impl_->anyIgnoredLayers = std::any_of(std::begin(impl_->ignoredLayers), std::end(impl_->ignoredLayers),
                                        [](unsigned bits) { return bits != 0; });
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return (impl_->ignoredLayers[layer1] >> layer2) & 1u;
}

// ---- shapes -----------------------------------------------------------------------------

namespace {

// A shape in world scale, centred on its collider's centre. Null when the shape cannot exist.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vector3 scale) {
  Vector3 k = Abs(scale);
  switch (s.type) {
    case ColliderShape::Type::Box: {
      Vector3 size = Vector3::Scale(Abs(s.size), k);
      btVector3 half(Positive(size.x * 0.5f), Positive(size.y * 0.5f), Positive(size.z * 0.5f));
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet keeps a box's outer size and rounds its corners by the margin; keep that small on
      // small boxes so a die still lands flat on its faces.
      box->setMargin(std::min<btScalar>(0.04f, 0.2f * half[half.minAxis()]));
      return box;
    }
    case ColliderShape::Type::Sphere:
      return std::make_unique<btSphereShape>(Positive(s.radius * std::max({k.x, k.y, k.z})));
    case ColliderShape::Type::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float along = k[axis];
      float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
      float radius = Positive(s.radius * across);
      float height = std::max(Positive(s.height * along), 2.0f * radius);
      float cylinder = height - 2.0f * radius;
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Type::ConvexMesh: {
      int finite = 0;
      for (const Vector3& p : s.points) finite += Finite(p) ? 1 : 0;
      if (finite < 4) return nullptr;
      auto hull = std::make_unique<btConvexHullShape>();
      for (const Vector3& p : s.points)
        if (Finite(p)) hull->addPoint(ToBullet(Vector3::Scale(p, scale)), false);
      hull->recalcLocalAabb();
      hull->setMargin(0.01f);
      return hull;
    }
  }
  return nullptr;
}

// The collider's pose in the world: its centre and its object's rotation.
btTransform ColliderPose(const Collider& c, const ColliderShape& s) {
  const Transform& t = c.transform();
  return btTransform(ToBullet(t.rotation()), ToBullet(t.TransformPoint(s.center)));
}

btTransform TransformPose(const Transform& t) {
  return btTransform(ToBullet(t.rotation()), ToBullet(t.position()));
}

bool PoseFinite(const btTransform& pose) {
  const btVector3& o = pose.getOrigin();
  btQuaternion q = pose.getRotation();
  return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.w()) &&
         std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z());
}

}  // namespace

// ---- registration -----------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world_) return;
  auto state = std::make_unique<ColliderState>();
  state->collider = &collider;
  state->transform = &collider.transform();
  state->kind = KindOf(collider);
  collider.world_ = this;
  collider.state_ = state.get();
  impl_->colliders.push_back(std::move(state));
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderState* state = collider.state_;
  if (collider.world_ != this || !state) return;
  bool destroying = collider.destroyRequested() || collider.gameObject().destroyRequested();
  if (Body* body = state->body) {
    if (state->ownsBody) {
      if (body->inWorld) impl_->world.removeCollisionObject(body->object.get());
      std::erase_if(impl_->bodies, [&](const std::unique_ptr<Body>& b) { return b.get() == body; });
    } else {
      for (auto& child : body->children)
        if (child == state) child = nullptr;
      body->shapeDirty = true;
    }
  }
  collider.world_ = nullptr;
  collider.state_ = nullptr;
  collider.attachedRigidbody_ = nullptr;
  std::erase_if(impl_->colliders, [&](const std::unique_ptr<ColliderState>& s) { return s.get() == state; });
  impl_->structureDirty = true;
  // Last: this may call game code, which finds the world consistent.
  contacts_->Forget(collider, destroying);
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
  if (rigidbody.world_) return;
  auto body = std::make_unique<Body>();
  body->kind = Body::Kind::Rigid;
  body->rigidbody = &rigidbody;
  body->transform = &rigidbody.transform();
  body->shape = std::make_unique<btCompoundShape>(false, 0);
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass_, nullptr, body->shape.get(),
                                                btVector3(1, 1, 1) * kEmptyInertiaPerKilogram * rigidbody.mass_);
  auto rigid = std::make_unique<btRigidBody>(info);
  rigid->setUserPointer(body.get());
  rigid->setWorldTransform(TransformPose(rigidbody.transform()));
  rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
  rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
  rigid->setLinearVelocity(ToBullet(rigidbody.velocity_));
  rigid->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
  body->object = std::move(rigid);
  body->version = ChainVersion(&rigidbody.transform());
  rigidbody.world_ = this;
  rigidbody.body_ = body.get();
  impl_->rigidBodies.push_back(body.get());
  impl_->bodies.push_back(std::move(body));
  ApplySettings(rigidbody);
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
  Body* body = rigidbody.body_;
  if (rigidbody.world_ != this || !body) return;
  rigidbody.velocity_ = FromBullet(body->rigid()->getLinearVelocity());
  rigidbody.angularVelocity_ = FromBullet(body->rigid()->getAngularVelocity());
  for (ColliderState* child : body->children)
    if (child) {
      child->body = nullptr;
      child->collider->attachedRigidbody_ = nullptr;
    }
  for (auto& other : impl_->bodies)
    if (other->kind == Body::Kind::Trigger && other->rigidbody == &rigidbody) {
      other->rigidbody = nullptr;
      other->single->collider->attachedRigidbody_ = nullptr;
    }
  if (body->inWorld) impl_->world.removeRigidBody(body->rigid());
  std::erase(impl_->rigidBodies, body);
  std::erase_if(impl_->bodies, [&](const std::unique_ptr<Body>& b) { return b.get() == body; });
  rigidbody.world_ = nullptr;
  rigidbody.body_ = nullptr;
  impl_->structureDirty = true;
}

// ---- structure --------------------------------------------------------------------------

void PhysicsWorld::FlushStructure() {
  Impl& w = *impl_;
  if (!w.structureDirty) return;
  w.structureDirty = false;

  std::vector<std::pair<Body*, std::vector<ColliderState*>>> rigidChildren;
  for (auto& body : w.bodies)
    if (body->kind == Body::Kind::Rigid) rigidChildren.push_back({body.get(), {}});

  // Bodies made below are appended; iterate over the colliders only.
  for (std::size_t i = 0; i < w.colliders.size(); ++i) {
    ColliderState* state = w.colliders[i].get();
    Collider& collider = *state->collider;
    // The nearest enabled rigidbody on the collider's object or above it.
    Rigidbody* rb = nullptr;
    for (const Transform* t = &collider.transform(); t && !rb; t = t->parent())
      if (Rigidbody* candidate = t->gameObject().GetComponent<Rigidbody>())
        if (candidate->world_ == this && candidate->body_) rb = candidate;
    collider.attachedRigidbody_ = rb;
    if (!collider.isTrigger && rb) {
      if (state->ownsBody) {
        Body* own = state->body;
        if (own->inWorld) w.world.removeCollisionObject(own->object.get());
        std::erase_if(w.bodies, [&](const std::unique_ptr<Body>& b) { return b.get() == own; });
        state->ownsBody = false;
        state->body = nullptr;
      }
      state->body = rb->body_;
      for (auto& [body, children] : rigidChildren)
        if (body == rb->body_) children.push_back(state);
      continue;
    }
    Body::Kind kind = collider.isTrigger ? Body::Kind::Trigger : Body::Kind::Static;
    if (!state->ownsBody) {
      auto body = std::make_unique<Body>();
      body->single = state;
      body->transform = state->transform;
      state->body = body.get();
      state->ownsBody = true;
      state->childIndex = -1;
      w.bodies.push_back(std::move(body));
    }
    Body* body = state->body;
    Rigidbody* follow = kind == Body::Kind::Trigger ? rb : nullptr;
    if (body->kind != kind || body->rigidbody != follow || body->attachedAsKinematic != (follow != nullptr))
      body->shapeDirty = true;
    body->kind = kind;
    body->rigidbody = follow;
  }

  for (auto& [body, children] : rigidChildren) {
    std::vector<ColliderState*> live;
    for (ColliderState* c : body->children)
      if (c) live.push_back(c);
    if (live != children || body->children.size() != children.size()) {
      body->children = children;
      body->shapeDirty = true;
    }
  }
  RebuildWatches();
}

void PhysicsWorld::SyncTransforms() { PushTransforms(); }

void PhysicsWorld::RebuildWatches() {
  Impl& w = *impl_;
  w.watches.clear();
  for (auto& b : w.bodies) {
    Body& body = *b;
    if (body.kind == Body::Kind::Rigid) continue;
    body.watch = w.watches.size();
    Watch watch;
    watch.transform = body.transform;
    watch.collider = body.single->collider;
    watch.body = &body;
    watch.kind = body.single->kind;
    watch.trigger = body.kind == Body::Kind::Trigger;
    watch.follows = body.rigidbody != nullptr;
    watch.Remember(body.single->shape);
    w.watches.push_back(watch);
  }
}

void PhysicsWorld::PushTransforms() {
  Impl& w = *impl_;
  FlushStructure();

  const float dt = runtime_.time().fixedDeltaTime;
  if (dt != w.dampingStep) {
    w.dampingStep = dt;
    for (Body* body : w.rigidBodies) ApplySettings(*body->rigidbody);
  }

  // One pass, and a second in the rare step in which a collider turned into a trigger or back
  // (which moves it to another body).
  for (int pass = 0; pass < 2; ++pass) {
    for (Watch& watch : w.watches) {
      const unsigned version = ChainVersion(watch.transform);
      if (watch.collider->isTrigger != watch.trigger) {
        w.structureDirty = true;
        continue;
      }
      Body& body = *watch.body;
      if (!watch.SameFields(body.single->shape)) body.shapeDirty = true;
      if (version != body.version || watch.follows || body.shapeDirty) PushOwn(watch, version);
    }
    for (Body* b : w.rigidBodies) {
      Body& body = *b;
      for (ColliderState* c : body.children) {
        if (!c) continue;
        if (c->collider->isTrigger) {
          w.structureDirty = true;
          continue;
        }
        if (!SameShape(*c->collider, c->kind, c->shape)) body.shapeDirty = true;
        // A child collider moved or scaled within its rigid body.
        if (c->transform != body.transform && ChainVersion(c->transform, body.transform) != c->localVersion)
          body.shapeDirty = true;
      }
      PushRigid(body, ChainVersion(body.transform));
    }
    if (!w.structureDirty) break;
    FlushStructure();
  }
  for (Body* b : w.rigidBodies) SettleScenery(*b);
}

// Scenery (a body that does not pace the sub-steps) gives Bullet less to do: it is not swept
// for continuous collision, and a kinematic one sleeps in every step nothing moves it, so
// a prop's resting pieces are neither re-bounded nor paired in the broadphase. A kinematic
// body that is not moved has no speed in that step either way.
void PhysicsWorld::SettleScenery(Body& body) {
  const bool moved = body.moved;
  body.moved = false;
  if (!body.inWorld || body.rigidbody->pacesSubSteps) return;
  btRigidBody* rigid = body.rigid();
  if (rigid->getCcdMotionThreshold() != 0) rigid->setCcdMotionThreshold(0);
  if (rigid->getLinearSleepingThreshold() != kScenerySleepLinear)
    rigid->setSleepingThresholds(kScenerySleepLinear, kScenerySleepAngular);
  if (!body.kinematic) {
    // Loose scenery comes to rest sooner than the rest of the world: still for a moment, it
    // falls asleep at the end of the step.
    const btScalar still = rigid->getDeactivationTime();
    if (rigid->isActive() && still > kScenerySettleSeconds && still < gDeactivationTime)
      rigid->setDeactivationTime(gDeactivationTime);
    return;
  }
  if (moved || body.kinematicMove) {
    if (rigid->getActivationState() != DISABLE_DEACTIVATION) rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else if (rigid->getActivationState() != ISLAND_SLEEPING) {
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    rigid->forceActivationState(ISLAND_SLEEPING);
  }
}

// A static or trigger body that moved, follows a rigidbody or changed shape.
void PhysicsWorld::PushOwn(Watch& watch, unsigned version) {
  Body& body = *watch.body;
  ColliderState& state = *body.single;
  if (!(body.transform->lossyScale() == state.scale)) body.shapeDirty = true;
  if (body.shapeDirty) {
    BuildOwnBody(body, version);
    watch.Remember(state.shape);
    return;
  }
  if (body.object) {
    btTransform pose = ColliderPose(*state.collider, state.shape);
    if (PoseFinite(pose)) {
      if (!watch.follows) WakeAround(body);  // what rested on it where it was
      body.object->setWorldTransform(pose);
      body.object->setInterpolationWorldTransform(pose);
      impl_->world.updateSingleAabb(body.object.get());
      if (!watch.follows) WakeAround(body);  // what it now reaches
    }
  }
  body.version = version;
}

// Wakes the sleeping bodies that touch a static collider or overlap its bounds: Bullet lets a
// body sleep on a static one and would not notice that the static one moved.
void PhysicsWorld::WakeAround(Body& body) {
  const btCollisionObject& object = *body.object;
  btCollisionDispatcher& dispatcher = impl_->dispatcher;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    if (manifold->getBody0() == &object) const_cast<btCollisionObject*>(manifold->getBody1())->activate(true);
    if (manifold->getBody1() == &object) const_cast<btCollisionObject*>(manifold->getBody0())->activate(true);
  }
  struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      Body* found = BodyOf(other);
      if (found && found->dynamic()) other->activate(true);
      return true;
    }
  } waker;
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  impl_->broadphase.aabbTest(lo, hi, waker);
}

void PhysicsWorld::PushRigid(Body& body, unsigned version) {
  Impl& w = *impl_;
  btRigidBody* rigid = body.rigid();
  Rigidbody& rb = *body.rigidbody;
  if (version != body.version) {
    // Moved by game code: teleport, keeping the velocity. A new scale reshapes it.
    btTransform pose = TransformPose(*body.transform);
    if (PoseFinite(pose)) {
      rigid->setWorldTransform(pose);
      rigid->setInterpolationWorldTransform(pose);
      if (body.inWorld) w.world.updateSingleAabb(rigid);
      rigid->activate(true);
      body.moved = true;
    }
    body.version = version;
    for (ColliderState* c : body.children)
      if (c && !(c->transform->lossyScale() == c->scale)) body.shapeDirty = true;
  }
  if (body.shapeDirty) BuildRigidShape(body);
  body.kinematicMove = false;
  if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
    btTransform target = rigid->getWorldTransform();
    if (rb.hasMovePosition_) target.setOrigin(ToBullet(rb.movePosition_));
    if (rb.hasMoveRotation_) target.setRotation(ToBullet(rb.moveRotation_));
    rigid->setWorldTransform(target);
    body.moved = true;
    if (body.kinematic) {
      body.kinematicMove = true;  // Bullet derives the velocity from the interpolation pose
    } else {
      rigid->setInterpolationWorldTransform(target);
      rigid->activate(true);
    }
    if (body.inWorld) w.world.updateSingleAabb(rigid);
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
  }
  body.velocityBeforeStep = FromBullet(rigid->getLinearVelocity());
}

void PhysicsWorld::BuildOwnBody(Body& body, unsigned version) {
  Impl& w = *impl_;
  ColliderState& state = *body.single;
  Transform& transform = *body.transform;
  const bool follows = body.rigidbody != nullptr;
  if (body.inWorld) w.world.removeCollisionObject(body.object.get());
  body.inWorld = false;
  body.shapeDirty = false;
  body.version = version;
  state.shape.points.clear();
  state.collider->DescribeShape(state.shape);
  state.scale = transform.lossyScale();
  body.attachedAsKinematic = follows;
  body.object.reset();
  body.shape = MakeShape(state.shape, state.scale);
  if (!body.shape) return;
  body.object = std::make_unique<btCollisionObject>();
  body.object->setUserPointer(&body);
  body.object->setCollisionShape(body.shape.get());
  int flags = body.kind == Body::Kind::Trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  flags |= follows ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  body.object->setCollisionFlags(flags);
  btTransform pose = ColliderPose(*state.collider, state.shape);
  if (!PoseFinite(pose)) pose.setIdentity();
  body.object->setWorldTransform(pose);
  body.object->setInterpolationWorldTransform(pose);
  w.world.addCollisionObject(body.object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  // A trigger riding on a rigidbody stays awake so it meets static colliders; true statics
  // never need to be.
  body.object->forceActivationState(follows ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  body.inWorld = true;
}

// Rebuilds a rigid body's shape from its colliders, keeping its pose and velocities.
void PhysicsWorld::BuildRigidShape(Body& body) {
  btDiscreteDynamicsWorld& world = impl_->world;
  btRigidBody* rigid = body.rigid();
  Rigidbody& rb = *body.rigidbody;
  if (body.inWorld) world.removeRigidBody(rigid);
  body.inWorld = false;
  body.shapeDirty = false;

  std::vector<ColliderState*> kept;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<btTransform> poses;
  const Transform& rbTransform = rb.transform();
  Quaternion inverseRotation = Quaternion::Inverse(rbTransform.rotation());
  Vector3 origin = rbTransform.position();
  for (ColliderState* state : body.children) {
    if (!state) continue;
    Collider& c = *state->collider;
    state->shape.points.clear();
    c.DescribeShape(state->shape);
    state->scale = c.transform().lossyScale();
    state->localVersion = ChainVersion(&c.transform(), &rbTransform);
    auto shape = MakeShape(state->shape, state->scale);
    if (!shape) {
      state->childIndex = -1;
      continue;
    }
    Vector3 local = inverseRotation * (c.transform().TransformPoint(state->shape.center) - origin);
    Quaternion localRotation = inverseRotation * c.transform().rotation();
    if (!Finite(local)) continue;
    state->childIndex = static_cast<int>(kept.size());
    kept.push_back(state);
    shapes.push_back(std::move(shape));
    poses.emplace_back(ToBullet(localRotation), ToBullet(local));
  }
  body.children = kept;

  // Bullet has let go of the old shapes (the body left the world above).
  body.childShapes.clear();
  const bool alone = kept.size() == 1 && &kept[0]->collider->gameObject() == &rb.gameObject() &&
                     kept[0]->shape.center == Vector3::zero();
  if (alone) {
    body.compound = false;
    body.shape = std::move(shapes[0]);
  } else {
    body.compound = true;
    auto compound = std::make_unique<btCompoundShape>(kept.size() > 8, static_cast<int>(kept.size()));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      compound->addChildShape(poses[i], shapes[i].get());
      body.childShapes.push_back(std::move(shapes[i]));
    }
    body.shape = std::move(compound);
  }
  rigid->setCollisionShape(body.shape.get());

  // Continuous collision: a body moving more than half its inner radius in a step is swept
  // with a sphere inside it, so a fast die cannot pass through a thin wall. Bullet sweeps only
  // convex shapes, so a compound body goes without.
  {
    btVector3 lo, hi;
    body.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    body.innerRadius = std::max<btScalar>(half[half.minAxis()], 1e-3f);
  }
  if (!body.compound) {
    const btScalar inner = body.innerRadius;
    rigid->setCcdMotionThreshold(inner * 0.5f);
    rigid->setCcdSweptSphereRadius(inner * 0.9f);
  } else {
    rigid->setCcdMotionThreshold(0);
  }

  UpdateMassProperties(body);
  int group = body.kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
  world.addRigidBody(rigid, group, btBroadphaseProxy::AllFilter);
  body.inWorld = true;
  if (body.kinematic) rigid->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::UpdateMassProperties(Body& body) {
  btRigidBody* rigid = body.rigid();
  Rigidbody& rb = *body.rigidbody;
  if (body.kinematic) {
    // Infinite mass for the solver. setMassProps marks a massless body static; a kinematic
    // body is not, or Bullet would put it to sleep and never move it.
    rigid->setMassProps(0, btVector3(0, 0, 0));
    rigid->setCollisionFlags((rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia = btVector3(1, 1, 1) * (kEmptyInertiaPerKilogram * rb.mass_);
    if (!body.children.empty()) body.shape->calculateLocalInertia(rb.mass_, inertia);
    rigid->setCollisionFlags(rigid->getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    rigid->setMassProps(rb.mass_, inertia);
  }
  rigid->updateInertiaTensor();
  // setMassProps scales the stored gravity force by the mass; set it again from scratch.
  if (rb.useGravity_ && !body.kinematic) {
    rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(ToBullet(gravity_));
  } else {
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(btVector3(0, 0, 0));
  }
}

// ---- rigidbody settings -----------------------------------------------------------------

void PhysicsWorld::ApplySettings(Rigidbody& rb) {
  Body* body = rb.body_;
  if (!body) return;
  btRigidBody* rigid = body->rigid();
  const float dt = impl_->dampingStep > 0.0f ? impl_->dampingStep : runtime_.time().fixedDeltaTime;
  rigid->setDamping(DampingFor(rb.drag_, dt), DampingFor(rb.angularDrag_, dt));

  const int c = rb.constraints_;
  rigid->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                   c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                   c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
  rigid->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                    c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                    c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));

  const bool wasKinematic = body->kinematic;
  const bool kinematic = rb.isKinematic_;
  // Bullet sorts bodies into kinematic and dynamic when they enter the world.
  const bool reAdd = body->inWorld && wasKinematic != kinematic;
  if (reAdd) impl_->world.removeRigidBody(rigid);
  body->kinematic = kinematic;
  if (wasKinematic != kinematic) {
    // Either way the body keeps its pose and starts the next step at rest.
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    rigid->clearForces();
  }
  UpdateMassProperties(*body);
  if (reAdd) {
    int group = kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    impl_->world.addRigidBody(rigid, group, btBroadphaseProxy::AllFilter);
  }
  if (kinematic) {
    rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else if (wasKinematic) {
    rigid->forceActivationState(ACTIVE_TAG);
    rigid->setDeactivationTime(0);
  } else {
    rigid->activate(true);
  }
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
  return rb.body_ ? FromBullet(rb.body_->rigid()->getLinearVelocity()) : rb.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, Vector3 value) {
  if (!rb.body_) {
    rb.velocity_ = value;
    return;
  }
  if (rb.body_->kinematic) return;
  rb.body_->rigid()->setLinearVelocity(ToBullet(value));
  rb.body_->rigid()->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
  return rb.body_ ? FromBullet(rb.body_->rigid()->getAngularVelocity()) : rb.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, Vector3 value) {
  float m = value.magnitude();
  if (m > rb.maxAngularVelocity_) value *= rb.maxAngularVelocity_ / m;
  if (!rb.body_) {
    rb.angularVelocity_ = value;
    return;
  }
  if (rb.body_->kinematic) return;
  rb.body_->rigid()->setAngularVelocity(ToBullet(value));
  rb.body_->rigid()->activate(true);
}

Vector3 PhysicsWorld::BodyPosition(const Rigidbody& rb) const {
  if (rb.hasMovePosition_) return rb.movePosition_;
  return rb.body_ ? FromBullet(rb.body_->rigid()->getWorldTransform().getOrigin()) : rb.transform().position();
}

Quaternion PhysicsWorld::BodyRotation(const Rigidbody& rb) const {
  if (rb.hasMoveRotation_) return rb.moveRotation_;
  return rb.body_ ? FromBullet(rb.body_->rigid()->getWorldTransform().getRotation()).normalized()
                  : rb.transform().rotation();
}

void PhysicsWorld::ApplyForce(Rigidbody& rb, Vector3 force, const Vector3* worldPoint, ForceMode mode) {
  Body* body = rb.body_;
  if (!body || body->kinematic) return;
  btRigidBody* rigid = body->rigid();
  btVector3 f = ToBullet(force);
  btVector3 offset = worldPoint ? ToBullet(*worldPoint) - rigid->getCenterOfMassPosition() : btVector3(0, 0, 0);
  switch (mode) {
    case ForceMode::Acceleration: f *= rb.mass_; [[fallthrough]];
    case ForceMode::Force:
      if (worldPoint) rigid->applyForce(f, offset);
      else rigid->applyCentralForce(f);
      break;
    case ForceMode::VelocityChange: f *= rb.mass_; [[fallthrough]];
    case ForceMode::Impulse:
      if (worldPoint) rigid->applyImpulse(f, offset);
      else rigid->applyCentralImpulse(f);
      break;
  }
  rigid->activate(true);
}

void PhysicsWorld::ApplyTorque(Rigidbody& rb, Vector3 torque, ForceMode mode) {
  Body* body = rb.body_;
  if (!body || body->kinematic) return;
  btRigidBody* rigid = body->rigid();
  btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force: rigid->applyTorque(t); break;
    case ForceMode::Impulse: rigid->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      // Torque = I_world * alpha, with I_world = R diag(I_local) R^T.
      const btMatrix3x3& r = rigid->getWorldTransform().getBasis();
      rigid->applyTorque(r * (rigid->getLocalInertia() * (r.transpose() * t)));
      break;
    }
    case ForceMode::VelocityChange:
      rigid->setAngularVelocity(rigid->getAngularVelocity() + t * rigid->getAngularFactor());
      break;
  }
  rigid->activate(true);
}

void PhysicsWorld::SetSleeping(Rigidbody& rb, bool sleeping) {
  Body* body = rb.body_;
  if (!body || body->kinematic) return;
  btRigidBody* rigid = body->rigid();
  if (sleeping) {
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->forceActivationState(ISLAND_SLEEPING);
  } else {
    rigid->activate(true);
  }
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
  return rb.body_ && !rb.body_->kinematic && rb.body_->rigid()->getActivationState() == ISLAND_SLEEPING;
}

// ---- stepping ---------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  if (stepping_) {
    runtime_.log().Warning("physics: a step was asked for from inside a contact callback; ignored");
    return;
  }
  stepping_ = true;
  PushTransforms();
  SpinUpToLimits(seconds);
  impl_->world.StepInParts(seconds, SubStepsFor(seconds));
  PullTransforms();
  CollectContacts();
  contacts_->Deliver();
  stepping_ = false;
}

void PhysicsWorld::SpinUpToLimits(float seconds) {
  // The step's torques become spin before the solver sees them, and the spin limit applies at
  // once: the contacts then work with the spin the body will really have. Left to the solver,
  // a torque far over the limit spins the body at full speed against whatever it rests on for
  // the whole step, and the contact throws it off at many times the thrown speed.
  // Spin set directly (an impulse, a velocity change) is held to the limit the same way.
  for (Body* b : impl_->rigidBodies) {
    if (!b->inWorld || !b->dynamic()) continue;
    btRigidBody* rigid = b->rigid();
    const btVector3 torque = rigid->getTotalTorque();
    btVector3 w = rigid->getAngularVelocity();
    if (!torque.isZero()) {
      w += rigid->getInvInertiaTensorWorld() * torque * seconds * rigid->getAngularFactor();
      rigid->applyTorque(-torque);
    }
    const btScalar spin = w.length();
    const btScalar limit = b->rigidbody->maxAngularVelocity_;
    if (spin > limit) w *= limit / spin;
    if (w != rigid->getAngularVelocity()) rigid->setAngularVelocity(w);
  }
}

int PhysicsWorld::SubStepsFor(float seconds) const {
  // Each sub-step turns a body by at most kMaxTurnPerSubStep and moves it by at most a fifth
  // of its inner radius, so a die spinning at its limit against a floor sinks only a few
  // millimetres into it before the contact pushes it back, and never far enough to be pushed
  // out on the far side. The spin is the one the step starts with (its torques already added,
  // SpinUpToLimits), the speed the one it will have with the step's forces.
  float parts = 1.0f;
  for (const Body* b : impl_->rigidBodies) {
    if (!b->inWorld || !b->dynamic() || !b->rigidbody->pacesSubSteps) continue;
    const btRigidBody* rigid = b->rigid();
    if (!rigid->isActive()) continue;
    const float spin = std::min<float>(rigid->getAngularVelocity().length(), b->rigidbody->maxAngularVelocity_);
    const btVector3 v = rigid->getLinearVelocity() + rigid->getTotalForce() * (rigid->getInvMass() * seconds);
    parts = std::max(parts, spin * seconds / kMaxTurnPerSubStep);
    parts = std::max(parts, static_cast<float>(v.length()) * seconds / (0.2f * b->innerRadius));
  }
  return std::min(kMaxSubSteps, static_cast<int>(std::ceil(parts)));
}

void PhysicsWorld::PullTransforms() {
  for (Body* b : impl_->rigidBodies) {
    Body& body = *b;
    if (!body.inWorld) continue;
    btRigidBody* rigid = body.rigid();
    if (body.dynamic()) {
      if (!rigid->isActive()) continue;
      Rigidbody& rb = *body.rigidbody;
      btVector3 w = rigid->getAngularVelocity();
      btScalar spin = w.length();
      if (spin > rb.maxAngularVelocity_) rigid->setAngularVelocity(w * (rb.maxAngularVelocity_ / spin));
    } else if (!body.kinematicMove) {
      continue;
    }
    body.kinematicMove = false;
    const btTransform& pose = rigid->getWorldTransform();
    Transform& t = *body.transform;
    t.SetPosition(FromBullet(pose.getOrigin()));
    t.SetRotation(FromBullet(pose.getRotation()));
    body.version = ChainVersion(&t);
  }
}

void PhysicsWorld::CollectContacts() {
  contacts_->BeginStep();
  btCollisionDispatcher& dispatcher = impl_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  auto velocityOf = [](const Body& body) {
    if (body.kind == Body::Kind::Rigid)
      return body.kinematic ? FromBullet(body.rigid()->getLinearVelocity()) : body.velocityBeforeStep;
    if (body.rigidbody && body.rigidbody->body_) return body.rigidbody->body_->velocityBeforeStep;
    return Vector3{};
  };
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    Body* a = BodyOf(manifold->getBody0());
    Body* b = BodyOf(manifold->getBody1());
    if (!a || !b) continue;
    const bool trigger = a->kind == Body::Kind::Trigger || b->kind == Body::Kind::Trigger;
    ContactDispatcher::Touch* last = nullptr;
    Collider* lastA = nullptr;
    Collider* lastB = nullptr;
    for (int i = 0; i < points; ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      if (p.getDistance() > kContactOffset) continue;
      Collider* ca = a->ColliderAt(p.m_index0);
      Collider* cb = b->ColliderAt(p.m_index1);
      if (!ca || !cb) continue;
      if (!last || ca != lastA || cb != lastB) {
        last = &contacts_->Touching(*ca, *cb, trigger, velocityOf(*a), velocityOf(*b));
        lastA = ca;
        lastB = cb;
      }
      if (trigger) continue;
      Vector3 point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      Vector3 normal = FromBullet(p.m_normalWorldOnB);  // from b toward a
      if (last->a != ca) normal = -normal;
      last->contacts.push_back({point, normal, static_cast<float>(p.getDistance()), last->a, last->b});
    }
  }
}

// ---- queries ----------------------------------------------------------------------------

namespace {

bool ColliderPasses(const Collider& c, int layerMask, bool hitTriggers) {
  if (c.isTrigger && !hitTriggers) return false;
  return (static_cast<unsigned>(layerMask) >> (c.gameObject().layer & 31)) & 1u;
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
  struct Found {
    btScalar fraction;
    Collider* collider;
    btVector3 normal;
  };
  int layerMask = ~0;
  bool hitTriggers = true;
  bool all = false;
  std::vector<Found> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body) return false;
    if (body->kind == PhysicsWorld::Body::Kind::Rigid && body->compound) return true;  // sorted per child
    Collider* c = body->ColliderAt(-1);
    return c && ColliderPasses(*c, layerMask, hitTriggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    auto* body = BodyOf(result.m_collisionObject);
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = body ? body->ColliderAt(child) : nullptr;
    if (!c || !ColliderPasses(*c, layerMask, hitTriggers)) return m_closestHitFraction;
    // Bullet reports a ray that starts inside a convex shape as a hit at its origin.
    if (result.m_hitFraction <= 0) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (all) {
      found.push_back({result.m_hitFraction, c, normal});
      return m_closestHitFraction;
    }
    found.assign(1, {result.m_hitFraction, c, normal});
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    return result.m_hitFraction;
  }
};

}  // namespace

// Rays reach this far (metres) at most.
constexpr float kLongestRay = 400.0f;

static std::vector<RaycastHit> CastRay(btCollisionWorld& bullet, btBroadphaseInterface& broadphase, const Ray& ray,
                                       float maxDistance, int layerMask, bool hitTriggers, bool all) {
  std::vector<RaycastHit> hits;
  if (!Finite(ray.origin) || !Finite(ray.direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return hits;
  Vector3 direction = ray.direction.normalized();
  if (direction.sqrMagnitude() < 0.5f) return hits;

  // Bullet casts segments: an endless ray becomes one of kLongestRay, short enough for single
  // precision. The length must not follow what the world holds (its bounds, say): the hit
  // point is a fraction of it, and a tap must land on the same point whatever scenery the
  // world has far away.
  (void)broadphase;
  const float length = std::min(maxDistance, kLongestRay);
  if (!(length > 0.0f)) return hits;

  btVector3 from = ToBullet(ray.origin);
  btVector3 to = ToBullet(ray.origin + direction * length);
  RayCollector collector;
  collector.layerMask = layerMask;
  collector.hitTriggers = hitTriggers;
  collector.all = all;
  collector.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  bullet.rayTest(from, to, collector);

  for (const auto& f : collector.found) {
    RaycastHit hit;
    hit.distance = static_cast<float>(f.fraction) * length;
    hit.point = ray.origin + direction * hit.distance;
    Vector3 normal = FromBullet(f.normal).normalized();
    hit.normal = normal.sqrMagnitude() > 0.5f ? normal : -direction;
    hit.collider = f.collider;
    hit.rigidbody = f.collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &f.collider->transform();
    hits.push_back(hit);
  }
  if (all) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    // One hit per collider: Bullet may report a collider's entry more than once.
    std::vector<RaycastHit> unique;
    for (const RaycastHit& h : hits)
      if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.collider == h.collider; }))
        unique.push_back(h);
    hits = std::move(unique);
  }
  return hits;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  SyncTransforms();
  bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                     : triggers == QueryTriggerInteraction::Collide;
  auto hits = CastRay(impl_->world, impl_->broadphase, ray, maxDistance, layerMask,
                      hitTriggers, false);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  SyncTransforms();
  bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                     : triggers == QueryTriggerInteraction::Collide;
  return CastRay(impl_->world, impl_->broadphase, ray, maxDistance, layerMask, hitTriggers,
                 true);
}

}  // namespace pb
