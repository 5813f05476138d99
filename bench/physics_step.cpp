// One fixed physics step of a dice tray: a tumbling die (a 0.5 m box with a rigidbody and a
// behaviour that receives its contacts), 20 static boxes (floor, four thin walls, props) and
// one trigger volume. The same tray is stepped three ways:
//   BM_StepThroughWorld   PhysicsWorld::Step: push moved transforms, Bullet step, write poses
//                         back, contact callbacks
//   BM_StepRawBullet      a btDiscreteDynamicsWorld with the same shapes and settings, stepped
//                         by itself
//   BM_StepThroughFrame   Runtime::Step of exactly one fixed step (the whole frame around it)
// Every 150 steps (3 s) the die is thrown again from the same pose with the same velocities,
// so each step costs what a throw costs on average: flight, bounces, sliding and rest.
// Goal: BM_StepThroughWorld at most 1.2 times BM_StepRawBullet (compare the medians).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerThrow = 150;
constexpr float kDieSize = 0.5f;

struct StaticBox {
  pb::Vector3 center;
  pb::Vector3 size;
};

std::vector<StaticBox> Tray() {
  std::vector<StaticBox> boxes{
      {{0, -0.1f, 0}, {6, 0.2f, 6}},       // floor, top at y = 0
      {{3.05f, 0.75f, 0}, {0.1f, 1.5f, 6}}, // thin walls
      {{-3.05f, 0.75f, 0}, {0.1f, 1.5f, 6}},
      {{0, 0.75f, 3.05f}, {6, 1.5f, 0.1f}},
      {{0, 0.75f, -3.05f}, {6, 1.5f, 0.1f}},
  };
  // Props inside and around the tray.
  for (int i = 0; i < 15; ++i) {
    float a = static_cast<float>(i) * 0.42f;
    float r = i < 6 ? 2.2f : 5.0f + static_cast<float>(i % 3);
    boxes.push_back({{r * std::cos(a), 0.2f, r * std::sin(a)}, {0.4f, 0.4f + 0.05f * static_cast<float>(i % 4), 0.4f}});
  }
  return boxes;
}

const StaticBox kTrigger{{-1.5f, 0.5f, 1.5f}, {1, 1, 1}};
const pb::Vector3 kThrowFrom{0, 1.5f, 0};
const pb::Vector3 kThrowVelocity{3, 2, 1.5f};
const pb::Vector3 kThrowSpin{3, 2, 4};

// The same per-box margin the world gives a box.
btScalar MarginFor(btVector3 half) { return std::min<btScalar>(0.04f, 0.2f * half[half.minAxis()]); }

// What the game's die reader does with contacts; here it only counts.
class DieListener : public pb::Behaviour {
 public:
  int enters = 0;
  void OnCollisionEnter(const pb::Collision& c) override {
    if (c.relativeVelocity.sqrMagnitude() > 0.0f) ++enters;
  }
};

struct OurTray {
  pb::Harness harness{1, kStep};
  pb::Rigidbody* die = nullptr;
  OurTray() {
    pb::Runtime& runtime = harness.runtime();
    for (const StaticBox& b : Tray()) {
      pb::GameObject& o = runtime.CreateObject("Wall");
      o.transform().SetPosition(b.center);
      o.AddComponent<pb::BoxCollider>().size = b.size;
    }
    pb::GameObject& zone = runtime.CreateObject("Dust");
    zone.transform().SetPosition(kTrigger.center);
    auto& trigger = zone.AddComponent<pb::BoxCollider>();
    trigger.size = kTrigger.size;
    trigger.isTrigger = true;
    pb::GameObject& d = runtime.CreateObject("Die");
    d.tag = "die";
    d.AddComponent<pb::BoxCollider>().size = {kDieSize, kDieSize, kDieSize};
    d.AddComponent<DieListener>();
    die = &d.AddComponent<pb::Rigidbody>();
    die->SetMaxAngularVelocity(1000);  // the raw world has no cap
    Throw();
  }
  void Throw() {
    die->transform().SetPositionAndRotation(kThrowFrom, pb::Quaternion::Euler(10, 20, 30));
    die->SetVelocity(kThrowVelocity);
    die->SetAngularVelocity(kThrowSpin);
  }
};

struct RawTray {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btRigidBody* die = nullptr;

  btCollisionShape* Box(pb::Vector3 size) {
    btVector3 half(size.x / 2, size.y / 2, size.z / 2);
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(MarginFor(half));
    shapes.push_back(std::move(box));
    return shapes.back().get();
  }
  RawTray() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    // Friction 0.6 at every contact, like the world's averaged default material.
    const btScalar friction = std::sqrt(0.6f);
    for (const StaticBox& b : Tray()) {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, Box(b.size));
      info.m_startWorldTransform.setOrigin(btVector3(b.center.x, b.center.y, b.center.z));
      info.m_friction = friction;
      auto body = std::make_unique<btRigidBody>(info);
      world.addRigidBody(body.get());
      objects.push_back(std::move(body));
    }
    auto trigger = std::make_unique<btCollisionObject>();
    trigger->setCollisionShape(Box(kTrigger.size));
    trigger->getWorldTransform().setOrigin(btVector3(kTrigger.center.x, kTrigger.center.y, kTrigger.center.z));
    trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(trigger.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    trigger->forceActivationState(ISLAND_SLEEPING);
    objects.push_back(std::move(trigger));

    btCollisionShape* dieShape = Box({kDieSize, kDieSize, kDieSize});
    btVector3 inertia;
    dieShape->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, dieShape, inertia);
    info.m_friction = friction;
    auto body = std::make_unique<btRigidBody>(info);
    die = body.get();
    // The world's default angular drag of 0.05 per second, as Bullet damping.
    die->setDamping(0, 1 - std::pow(1 - 0.05 * kStep, 1 / kStep));
    die->setSleepingThresholds(0.1f, 0.2f);
    die->setCcdMotionThreshold(kDieSize / 2 * 0.5f);
    die->setCcdSweptSphereRadius(kDieSize / 2 * 0.9f);
    world.addRigidBody(die);
    objects.push_back(std::move(body));
    Throw();
  }
  ~RawTray() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  void Throw() {
    pb::Quaternion q = pb::Quaternion::Euler(10, 20, 30);
    btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(kThrowFrom.x, kThrowFrom.y, kThrowFrom.z));
    die->setWorldTransform(pose);
    die->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(die);
    die->setLinearVelocity(btVector3(kThrowVelocity.x, kThrowVelocity.y, kThrowVelocity.z));
    die->setAngularVelocity(btVector3(kThrowSpin.x, kThrowSpin.y, kThrowSpin.z));
    die->activate(true);
  }
};

void BM_StepThroughWorld(benchmark::State& state) {
  OurTray tray;
  pb::PhysicsWorld& world = tray.harness.runtime().GetService<pb::PhysicsWorld>();
  int step = 0;
  for (auto _ : state) {
    if (++step % kStepsPerThrow == 0) tray.Throw();
    world.Step(kStep);
  }
  state.counters["enters"] = tray.die->GetComponent<DieListener>()->enters;
}

void BM_StepRawBullet(benchmark::State& state) {
  RawTray tray;
  int step = 0;
  for (auto _ : state) {
    if (++step % kStepsPerThrow == 0) tray.Throw();
    tray.world.stepSimulation(kStep, 0);
  }
  benchmark::DoNotOptimize(tray.die->getWorldTransform());
}

void BM_StepThroughFrame(benchmark::State& state) {
  OurTray tray;
  int step = 0;
  for (auto _ : state) {
    if (++step % kStepsPerThrow == 0) tray.Throw();
    tray.harness.Frames(1);
  }
}

BENCHMARK(BM_StepThroughWorld)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepRawBullet)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepThroughFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
