#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace pb;
using pb::testing::PhysicsHarness;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Rigidbody, BoxDroppedOnFloorComesToRestOnTopOfIt) {
  PhysicsHarness h;
  h.Floor();
  Rigidbody& die = h.DynamicBox("Die", {0.3f, 3, -0.2f}, {1, 1, 1});
  die.transform().SetRotation(Quaternion::Euler(20, 35, 10));  // lands on an edge, then tips over

  ASSERT_TRUE(h.StepUntil([&] { return die.IsSleeping(); }, 6.0f)) << "still moving: " << die.velocity().magnitude();
  EXPECT_LT(die.velocity().magnitude(), 0.01f);
  EXPECT_LT(die.angularVelocity().magnitude(), 0.01f);
  // Lies on a face: its centre half a metre above the floor, one local axis straight up.
  EXPECT_NEAR(die.transform().position().y, 0.5f, 0.03f);
  Quaternion r = die.transform().rotation();
  float upness = std::max({std::fabs((r * Vector3::up()).y), std::fabs((r * Vector3::right()).y),
                           std::fabs((r * Vector3::forward()).y)});
  EXPECT_GT(upness, 0.999f);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // after one step, for a push of 10 on 2 kg
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, OnePushGivesTheSpeedItsModePromises) {
  const ForceCase& c = GetParam();
  PhysicsHarness h;
  Rigidbody& body = h.DynamicBox("Body", {0, 5, 0}, {1, 1, 1}, 2.0f);
  body.SetUseGravity(false);
  h.Frames(1);  // in the world, at rest

  body.AddForce({10, 0, 0}, c.mode);
  h.Frames(1);
  EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << c.name;
  // A force lasts one step only: the next step keeps the speed.
  h.Frames(1);
  EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 * 0.02f / 2},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, ForcesAddedBetweenStepsAddUpAndTorqueSpins) {
  PhysicsHarness h;
  Rigidbody& body = h.DynamicBox("Body", {0, 5, 0}, {1, 1, 1}, 1.0f);
  body.SetUseGravity(false);
  body.SetAngularDrag(0);
  h.Frames(1);
  body.AddForce({0, 0, 3});
  body.AddForce({0, 0, 2});
  body.AddTorque({0, 0.5f, 0});  // inertia of a 1 kg unit cube: 1/6
  h.Frames(1);
  EXPECT_NEAR(body.velocity().z, 5 * 0.02f, 1e-4f);
  EXPECT_NEAR(body.angularVelocity().y, 0.5f * 6 * 0.02f, 1e-3f);
}

TEST(Rigidbody, KinematicSwitchKeepsThePoseAndRestartsAtRest) {
  PhysicsHarness h;
  Rigidbody& body = h.DynamicBox("Body", {0, 10, 0});
  body.SetVelocity({3, 0, 0});
  body.SetAngularVelocity({0, 2, 0});
  h.Frames(5);
  Vector3 where = body.transform().position();
  Quaternion turned = body.transform().rotation();

  body.SetKinematic(true);
  EXPECT_EQ(body.velocity(), Vector3::zero());
  body.AddForce({0, 1000, 0});  // ignored while kinematic
  h.Frames(10);
  ExpectNear(body.transform().position(), where, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(body.transform().rotation(), turned), 0.0f, 1e-2f);

  body.SetKinematic(false);
  EXPECT_EQ(body.velocity(), Vector3::zero());
  EXPECT_EQ(body.angularVelocity(), Vector3::zero());
  ExpectNear(body.position(), where, 1e-5f);
  h.Frames(1);  // falls from rest again
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-3f);
  EXPECT_NEAR(body.velocity().x, 0.0f, 1e-6f);
}

TEST(Rigidbody, KinematicMovePushesWhatItMeetsAndTransformMovesTeleport) {
  PhysicsHarness h;
  h.Floor();
  Rigidbody& pusher = h.DynamicBox("Pusher", {-2, 0.5f, 0});
  pusher.SetKinematic(true);
  Rigidbody& crate = h.DynamicBox("Crate", {0, 0.5f, 0});
  h.Frames(30);  // the crate settles

  // Sweep the pusher through where the crate is.
  for (int i = 1; i <= 50; ++i) {
    pusher.MovePosition({-2 + i * 0.06f, 0.5f, 0});
    h.Frames(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
  EXPECT_GT(crate.transform().position().x, 1.8f) << "the crate was pushed ahead of the pusher";

  // Writing a Transform teleports; a dynamic body keeps its velocity through it.
  crate.transform().SetPosition({5, 3, 5});
  crate.SetVelocity({0, 0, 1});
  h.Frames(1);
  EXPECT_NEAR(crate.transform().position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(crate.transform().position().z, 5.02f, 1e-3f);
}

TEST(Rigidbody, ExplosionPushesAwayWithinItsRadiusOnly) {
  PhysicsHarness h;
  Rigidbody& near = h.DynamicSphere("Near", {1, 0, 0});
  Rigidbody& nearer = h.DynamicSphere("Nearer", {0, 0, 0.5f});
  Rigidbody& far = h.DynamicSphere("Far", {0, 0, -2.5f});
  for (Rigidbody* b : {&near, &nearer, &far}) b->SetUseGravity(false);
  h.Frames(1);

  for (Rigidbody* b : {&near, &nearer, &far}) b->AddExplosionForce(100, {0, 0, 0}, 2.0f, 0.0f, ForceMode::Impulse);
  h.Frames(1);
  EXPECT_GT(near.velocity().x, 0.0f);
  EXPECT_GT(nearer.velocity().z, 0.0f);
  EXPECT_NEAR(near.velocity().y, 0.0f, 1e-5f);
  // Falls off with distance: 1 - d / r of the force.
  EXPECT_NEAR(near.velocity().magnitude(), 100 * 0.5f, 1e-2f);
  EXPECT_NEAR(nearer.velocity().magnitude(), 100 * 0.75f, 1e-2f);
  EXPECT_EQ(far.velocity(), Vector3::zero());

  // A negative upward modifier raises the apparent centre, so the push points down a little.
  Rigidbody& piece = h.DynamicSphere("Piece", {10, 0, 0});
  piece.SetUseGravity(false);
  h.Frames(1);
  piece.AddExplosionForce(10, {9, 0, 0}, 2.0f, -0.5f, ForceMode::Impulse);
  h.Frames(1);
  EXPECT_GT(piece.velocity().x, 0.0f);
  EXPECT_LT(piece.velocity().y, 0.0f);
}

TEST(Rigidbody, FastDieDoesNotTunnelThroughAThinWall) {
  PhysicsHarness h;
  h.world().SetGravity({0, 0, 0});
  h.Box("Wall", {3, 0, 0}, {0.05f, 4, 4});
  Rigidbody& die = h.DynamicBox("Die", {0, 0, 0}, {0.4f, 0.4f, 0.4f});
  die.SetVelocity({80, 0, 0});  // 1.6 m per step, four die widths
  h.Frames(20);
  EXPECT_LT(die.transform().position().x, 3.0f);
}

TEST(Rigidbody, NonFiniteInputIsRefusedAndLogged) {
  PhysicsHarness h;
  Rigidbody& body = h.DynamicBox("Body", {0, 5, 0});
  h.Frames(1);
  const float nan = std::nanf("");
  body.AddForce({nan, 0, 0});
  body.AddTorque({0, INFINITY, 0});
  body.SetVelocity({0, nan, 0});
  body.MovePosition({nan, 1, 1});
  body.AddExplosionForce(nan, {0, 0, 0}, 3);
  h.Frames(2);
  Vector3 p = body.transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_TRUE(std::isfinite(body.velocity().magnitude()));
  EXPECT_TRUE(h.Logged("physics: ignored a non-finite force on Body"));
  EXPECT_TRUE(h.Logged("physics: ignored a non-finite velocity on Body"));
}

TEST(Rigidbody, DragSlowsAndSpinIsCappedAtMaxAngularVelocity) {
  PhysicsHarness h;
  Rigidbody& body = h.DynamicBox("Body", {0, 5, 0});
  body.SetUseGravity(false);
  body.SetDrag(5);  // keeps 1 - 5 * 0.02 = 90% per step
  body.SetAngularDrag(0);
  body.SetVelocity({10, 0, 0});
  body.SetAngularVelocity({0, 50, 0});
  EXPECT_NEAR(body.angularVelocity().magnitude(), 7.0f, 1e-4f);
  h.Frames(1);
  EXPECT_NEAR(body.velocity().x, 9.0f, 1e-3f);
  body.AddTorque({0, 1000, 0}, ForceMode::Impulse);
  h.Frames(1);
  EXPECT_NEAR(body.angularVelocity().magnitude(), 7.0f, 1e-3f);
}

TEST(Rigidbody, CompoundOfChildCollidersFallsAsOneBody) {
  PhysicsHarness h;
  h.Floor();
  GameObject& root = h.runtime().CreateObject("Dumbbell");
  root.transform().SetPosition({0, 2, 0});
  Rigidbody& rb = root.AddComponent<Rigidbody>();
  h.Box("Left", {-1, 2, 0}, {0.5f, 0.5f, 0.5f}, &root.transform());
  GameObject& right = h.runtime().CreateObject("Right", &root.transform());
  right.transform().SetLocalPosition({1, 0, 0});
  right.AddComponent<SphereCollider>().radius = 0.25f;
  ASSERT_TRUE(h.StepUntil([&] { return rb.IsSleeping(); }, 6.0f));
  EXPECT_EQ(h.runtime().Find("Dumbbell/Left")->GetComponent<Collider>()->attachedRigidbody(), &rb);
  // Rests on both ends: the box's bottom and the ball's bottom touch the floor.
  EXPECT_NEAR(root.transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(right.transform().position().x - h.runtime().Find("Dumbbell/Left")->transform().position().x, 2.0f,
              1e-3f);
}

TEST(Rigidbody, EveryShapeRestsOnTheFloorAtItsOwnHeight) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    float restingHeight;
  };
  const float s = 0.5f;
  std::vector<Case> cases{
      {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>().radius = 0.3f; }, 0.3f},
      {"upright capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>(); }, 1.0f},  // may tip: checked below
      {"box with offset centre",
       [](GameObject& o) {
         auto& b = o.AddComponent<BoxCollider>();
         b.center = {0, 0.5f, 0};
         b.size = {1, 1, 1};
       },
       0.0f},
      {"hull tetrahedron scaled",
       [s](GameObject& o) {
         o.transform().SetLocalScale({2, 2, 2});
         o.AddComponent<MeshCollider>().points = {{-s, 0, -s}, {s, 0, -s}, {0, 0, s}, {0, 1, 0}};
       },
       0.01f},
  };
  for (auto& c : cases) {
    PhysicsHarness h;
    h.Floor();
    GameObject& o = h.runtime().CreateObject(c.name);
    o.transform().SetPosition({0, 3, 0});
    c.add(o);
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation);  // so each lands as placed
    ASSERT_TRUE(h.StepUntil([&] { return rb.IsSleeping(); }, 8.0f)) << c.name;
    EXPECT_NEAR(o.transform().position().y, c.restingHeight, 0.03f) << c.name;
  }
}

// However hard a torque or an impulse kicks it, a body turns no faster than its limit, in the
// very step of the kick too.
TEST(Rigidbody, SpinLimitHoldsWithinTheStepOfTheKick) {
  struct Case {
    const char* what;
    ForceMode mode;
    Vector3 torque;
  };
  const Case cases[] = {
      {"torque", ForceMode::Force, {9000, -7000, 8000}},
      {"impulse", ForceMode::Impulse, {300, 200, -250}},
      {"velocity change", ForceMode::VelocityChange, {0, 400, 0}},
  };
  for (const Case& c : cases) {
    PhysicsHarness h;
    Rigidbody& body = h.DynamicBox("Body", {0, 5, 0});
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    body.SetMaxAngularVelocity(5.0f);
    h.Frames(1);
    const Quaternion before = body.transform().rotation();
    body.AddTorque(c.torque, c.mode);
    h.Frames(1);
    const float turned = Quaternion::Angle(before, body.transform().rotation());  // degrees
    EXPECT_LE(turned, 5.0f * 0.02f * 57.2958f + 0.01f) << c.what;
    EXPECT_NEAR(body.angularVelocity().magnitude(), 5.0f, 1e-3f) << c.what;
  }
}

// A die kicked into a hard spin while it lies on a thin tray floor turns on the floor and
// bounces, but is not thrown off it at many times its speed, nor pushed through it.
TEST(Rigidbody, HardSpunCubeOnAThinFloorStaysAboveIt) {
  const Vector3 kicks[] = {{12000, 12000, -12000}, {-6000, 11000, 9000}, {12000, -6000, 6000}, {0, 0, 12000}};
  for (const Vector3& kick : kicks) {
    PhysicsHarness h;
    h.Box("Floor", {0, -0.11f, 0}, {60, 0.22f, 60});
    Rigidbody& die = h.DynamicBox("Die", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    die.SetMaxAngularVelocity(35.0f);
    h.Frames(30);
    die.AddTorque(kick);
    float lowest = 1.0f, fastest = 0.0f;
    for (int step = 0; step < 100; ++step) {
      h.Frames(1);
      lowest = std::min(lowest, die.transform().position().y);
      fastest = std::max(fastest, die.velocity().magnitude());
    }
    EXPECT_GT(lowest, 0.42f) << kick.x << " " << kick.y << " " << kick.z;
    // Tumbling at its limit it moves at a few metres a second; a solver left to work with the
    // kick's full spin throws it off at 25 to 50.
    EXPECT_LT(fastest, 12.0f) << kick.x << " " << kick.y << " " << kick.z;
  }
}

// A fast spinner's step is cut into sub-steps; a force still acts over the whole step.
TEST(Rigidbody, ForceActsOverTheWholeStepOfAFastSpinner) {
  PhysicsHarness h;
  Rigidbody& body = h.DynamicBox("Body", {0, 5, 0}, {1, 1, 1}, 2.0f);
  body.SetUseGravity(false);
  body.SetAngularDrag(0);
  body.SetMaxAngularVelocity(40.0f);
  body.SetAngularVelocity({0, 40, 0});
  h.Frames(1);
  body.AddForce({10, 0, 0});
  h.Frames(1);
  EXPECT_NEAR(body.velocity().x, 10 * 0.02f / 2, 1e-4f);
  EXPECT_NEAR(body.angularVelocity().y, 40.0f, 1e-3f);
}

// Scenery (bodies that do not pace the sub-steps, such as a broken prop's pieces) rests
// sooner than the rest of the world and sleeps while it rests, yet still moves and is moved.
TEST(Rigidbody, SceneryFallsAsleepSoonAndWakesWhenAKinematicBodyMeetsIt) {
  PhysicsHarness h;
  h.Floor();
  Rigidbody& piece = h.DynamicBox("Piece", {0, 0.8f, 0}, {0.4f, 0.4f, 0.4f});
  piece.pacesSubSteps = false;
  Rigidbody& crate = h.DynamicBox("Crate", {3, 0.8f, 0}, {0.4f, 0.4f, 0.4f});
  ASSERT_TRUE(h.StepUntil([&] { return piece.IsSleeping(); }, 1.5f)) << "a resting piece sleeps within a second or so";
  EXPECT_FALSE(crate.IsSleeping()) << "an ordinary body lies still for two seconds before it sleeps";
  EXPECT_NEAR(piece.transform().position().y, 0.2f, 0.03f);

  // A kinematic pusher that sleeps between its moves still pushes the sleeping piece ahead.
  Rigidbody& pusher = h.DynamicBox("Pusher", {-2, 0.5f, 0});
  pusher.SetKinematic(true);
  pusher.pacesSubSteps = false;
  h.Frames(30);
  EXPECT_NEAR(pusher.transform().position().x, -2.0f, 1e-5f);
  for (int i = 1; i <= 50; ++i) {
    pusher.MovePosition({-2 + i * 0.05f, 0.5f, 0});
    h.Frames(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-4f);
  EXPECT_GT(piece.transform().position().x, 0.6f) << "the piece was pushed ahead of the pusher";
  // And a teleport of resting kinematic scenery takes effect at once.
  h.Frames(30);
  pusher.transform().SetPosition({-4, 0.5f, 0});
  h.Frames(1);
  EXPECT_NEAR(pusher.position().x, -4.0f, 1e-5f);
}

// A ball meets a box where the box really is: on a turned box's face, on a tilted slab it rolls
// down and off, against a box's side, and with its centre started inside it.
TEST(Rigidbody, BallMeetsABoxOnItsFacesEdgesAndFromInside) {
  struct Case {
    const char* name;
    Vector3 boxAt, boxSize, boxTurn, ballAt, ballVelocity;
    std::function<void(const Rigidbody&, const PhysicsHarness&)> check;
  };
  const float r = 0.25f;
  std::vector<Case> cases{
      {"rests on the top face of a turned box", {0, 0.5f, 0}, {2, 1, 2}, {0, 45, 0}, {0.3f, 3, 0.2f}, {},
       [r](const Rigidbody& ball, const PhysicsHarness&) {
         EXPECT_NEAR(ball.transform().position().y, 1.0f + r, 0.02f);
         EXPECT_NEAR(ball.transform().position().x, 0.3f, 0.02f);
       }},
      {"rolls down a tilted slab and off its low edge", {0, 1, 0}, {4, 0.2f, 2}, {0, 0, 20}, {0, 2, 0}, {},
       [](const Rigidbody& ball, const PhysicsHarness&) {
         EXPECT_LT(ball.transform().position().x, -1.9f) << "down the slope, which falls toward -x";
         EXPECT_LT(ball.transform().position().y, 0.5f) << "and off the edge";
       }},
      {"stops against a box's side", {1.5f, 0.5f, 0}, {1, 1, 2}, {}, {0, r, 0}, {6, 0, 0},
       [r](const Rigidbody& ball, const PhysicsHarness&) {
         EXPECT_LT(ball.transform().position().x, 1.0f - r + 0.02f) << "it does not pass into the box";
       }},
      {"started inside, leaves through the nearest face", {0, 0.3f, 0}, {3, 0.6f, 3}, {}, {0.2f, 0.45f, 0}, {},
       [r](const Rigidbody& ball, const PhysicsHarness&) {
         EXPECT_NEAR(ball.transform().position().y, 0.6f + r, 0.03f) << "out through the top, the nearest face";
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsHarness h;
    h.Floor();
    GameObject& box = h.Box("Box", c.boxAt, c.boxSize);
    box.transform().SetEulerAngles(c.boxTurn);
    Rigidbody& ball = h.DynamicSphere("Ball", c.ballAt, r);
    ball.SetVelocity(c.ballVelocity);
    h.Seconds(3.0f);
    c.check(ball, h);
  }
}
