/*
 * Builds small physics scenes in a PhysicsHarness, steps them by frames or seconds, and checks
 * poses, velocities and callback order. A test first creates its colliders and bodies, then steps,
 * because contacts and sleep only show once the simulation has run. ContactJournal components
 * record the collision and trigger hooks as "Hook Name" lines, so whole sequences can be compared.
 * The scenes cover repeatability, bounce, bodies and colliders changed or destroyed midway, tweens
 * and sleeping.
 */
#include <gtest/gtest.h>

#include "engine/physics/RigidbodyTweens.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace pb;
using pb::testing::ContactJournal;
using pb::testing::PhysicsHarness;

namespace {

// A tray of the game's kind: floor, walls and a die thrown with a spin.
void ThrowIntoTray(PhysicsHarness& h, Rigidbody*& die) {
  h.Floor({6, 1, 6});
  // The walls are 0.1 thick and centred 3 from the middle, so their inner faces stand at 2.95, and
  // a height of 1 centred at 0.5 makes them span y from 0 to 1.
  h.Box("WallA", {3, 0.5f, 0}, {0.1f, 1, 6});
  h.Box("WallB", {-3, 0.5f, 0}, {0.1f, 1, 6});
  h.Box("WallC", {0, 0.5f, 3}, {6, 1, 0.1f});
  h.Box("WallD", {0, 0.5f, -3}, {6, 1, 0.1f});
  die = &h.DynamicBox("Die", {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f});
  die->AddForce({300, 200, 150});
  die->AddTorque({40, -25, 30});
}

}  // namespace

TEST(World, SameThrowGivesTheSamePoseInTwoRuntimesSteppedSideBySide) {
  PhysicsHarness first, second;
  Rigidbody* a = nullptr;
  Rigidbody* b = nullptr;
  ThrowIntoTray(first, a);
  ThrowIntoTray(second, b);
  // The two runtimes take turns frame by frame, so any state they shared would leak from one throw
  // into the other and split the poses.
  for (int i = 0; i < 200; ++i) {
    first.Frames(1);
    second.Frames(1);
  }
  EXPECT_EQ(a->transform().position(), b->transform().position());
  EXPECT_EQ(a->transform().rotation(), b->transform().rotation());
  // Without this, two dice that both stayed where they were created would pass the comparisons
  // above.
  EXPECT_GT((a->transform().position() - Vector3{0, 1.5f, 0}).magnitude(), 0.5f) << "the die did move";
}

TEST(World, BouncinessAveragesWithTheFloor) {
  PhysicsHarness h;
  GameObject& floor = h.Floor();
  floor.GetComponent<Collider>()->material.bounciness = 0.0f;
  // With radius 0.5 and its centre at 5.5, the ball's lowest point starts 5 m above the floor's
  // top at y 0.
  Rigidbody& ball = h.DynamicSphere("Ball", {0, 5.5f, 0}, 0.5f);
  ball.gameObject().GetComponent<Collider>()->material.bounciness = 1.0f;
  ball.SetAngularDrag(0);
  // Falls 5 m, leaves the floor at half its impact speed, so rises about a quarter as high.
  float highest = 0.0f;
  bool bounced = false;
  for (int i = 0; i < 150; ++i) {
    h.Frames(1);
    // Heights count only after the ball has been seen moving up; otherwise the 5 m it starts from
    // would be the highest.
    if (ball.velocity().y > 0.5f) bounced = true;
    if (bounced) highest = std::max(highest, ball.transform().position().y - 0.5f);
  }
  ASSERT_TRUE(bounced);
  // Bounciness averages to (0 + 1) / 2 = 0.5, and height goes with the square of speed: 5 × 0.25 =
  // 1.25 m, accepted from 1.0 to 1.5.
  EXPECT_NEAR(highest, 5.0f * 0.25f, 0.25f);
}

TEST(World, RemovingTheRigidbodyLeavesItsCollidersStatic) {
  PhysicsHarness h;
  Rigidbody& body = h.DynamicBox("Crate", {0, 10, 0});
  h.Frames(10);
  float y = body.transform().position().y;
  EXPECT_LT(y, 10.0f);
  // The Ref tells later whether the object outlived its component: destroying the body must not
  // take the crate with it.
  Ref<GameObject> crate(body.gameObject());
  h.runtime().Destroy(body);
  h.Frames(20);
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->GetComponent<Rigidbody>(), nullptr);
  EXPECT_NEAR(crate->transform().position().y, y, 0.5f) << "it stops where it was";
  // A static collider now: a falling box lands on it.
  Rigidbody& dropped = h.DynamicBox("Dropped", {0, y + 3, 0});
  h.Frames(100);
  // Both boxes are one unit high, so resting on each other puts their centres 1.0 apart.
  EXPECT_NEAR(dropped.transform().position().y, crate->transform().position().y + 1.0f, 0.05f);
  EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);

  // A rigidbody added to it again takes its collider back: it falls, with the other on top.
  Rigidbody& again = crate->AddComponent<Rigidbody>();
  // One frame is enough for the new body to claim the collider and for gravity to give it a
  // downward speed.
  h.Frames(1);
  EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), &again);
  EXPECT_LT(again.velocity().y, 0.0f);
}

TEST(World, ColliderThatBecomesATriggerStopsHoldingThingsUp) {
  PhysicsHarness h;
  GameObject& floor = h.Floor();
  auto& journal = floor.AddComponent<ContactJournal>();
  Rigidbody& die = h.DynamicBox("Die", {0, 0.5f, 0});
  h.Frames(10);
  EXPECT_NEAR(die.transform().position().y, 0.5f, 0.02f);
  // The switch happens while the die is resting on the floor, so the collision pair has to Exit
  // before the same two colliders Enter as a trigger pair.
  floor.GetComponent<Collider>()->isTrigger = true;
  // The die needs time to fall clear of the floor altogether, or the final TriggerExit would not
  // be recorded.
  h.Frames(60);
  EXPECT_LT(die.transform().position().y, -1.0f);
  EXPECT_EQ(journal.Collapsed(), (std::vector<std::string>{"CollisionEnter Die", "CollisionStay Die",
                                                           "CollisionExit Die", "TriggerEnter Die",
                                                           "TriggerStay Die", "TriggerExit Die"}));
}

TEST(World, TriggerOnAMovingBodyMeetsStaticColliders) {
  PhysicsHarness h;
  h.world().SetGravity({0, 0, 0});
  GameObject& post = h.Box("Post", {3, 0, 0}, {0.5f, 2, 0.5f});
  auto& postJournal = post.AddComponent<ContactJournal>();
  GameObject& cart = h.runtime().CreateObject("Cart");
  Rigidbody& body = cart.AddComponent<Rigidbody>();
  // The bumper and sensor are children of the cart and have no body of their own; they move with
  // the cart's.
  h.Box("Bumper", {0, 0, 0}, {1, 1, 1}, &cart.transform());
  GameObject& sensor = h.Box("Sensor", {1.5f, 0, 0}, {1, 1, 1}, &cart.transform());
  sensor.GetComponent<Collider>()->isTrigger = true;
  auto& cartJournal = cart.AddComponent<ContactJournal>();
  body.SetVelocity({2, 0, 0});
  // The sensor's front is at x 2 and the post's face at 2.75, a gap of 0.75 covered in 0.375 s at
  // speed 2. The bumper's front is at 0.5 and would need 1.125 s.
  h.Frames(30);  // the sensor, ahead of the bumper, reaches the post first
  ASSERT_FALSE(cartJournal.lines.empty());
  // The cart hears of a trigger that sits on its child, while the post's journal names the child
  // collider itself, "Sensor", and not the cart.
  EXPECT_EQ(cartJournal.lines.front(), "TriggerEnter Post");
  EXPECT_EQ(postJournal.lines.front(), "TriggerEnter Sensor");
}

TEST(World, UnloadingTheSceneInsideACallbackIsSafe) {
  PhysicsHarness h;
  Scene scene = h.Build("Tray", [](Runtime& r) {
    GameObject& floor = r.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {20, 1, 20};
    floor.AddComponent<ContactJournal>();
    // The dice stand at x 0, 2 and 4 with their undersides at y 0, the floor's top, so all three
    // touch it from the first step.
    for (int i = 0; i < 3; ++i) {
      GameObject& die = r.CreateObject("Die" + std::to_string(i));
      die.transform().SetPosition({static_cast<float>(i) * 2, 0.5f, 0});
      die.AddComponent<BoxCollider>();
      die.AddComponent<Rigidbody>();
      die.AddComponent<ContactJournal>();
    }
  });
  ContactJournal* floorJournal = h.runtime().Find("Floor")->GetComponent<ContactJournal>();
  int calls = 0;
  std::vector<std::string> seen;
  floorJournal->react = [&](const std::string& hook, Collider* other) {
    seen.push_back(hook + " " + other->gameObject().name);
    // Only the first call unloads; the counter goes up before the test, so the Exit that follows
    // does not unload again.
    if (++calls == 1) h.runtime().scenes().Unload(scene);
  };
  h.Frames(5);
  // The first Enter unloaded everything: the floor's collider left the world at once, so the
  // one pair that had Entered Exits; the other dice's Enters, decided in the same step, find
  // their objects gone and are dropped, Exits and all.
  ASSERT_EQ(calls, 2);
  EXPECT_EQ(seen[0].substr(0, 18), "CollisionEnter Die");
  // "CollisionEnter " is 15 characters long, so substr(15) leaves the die's full name. Which die
  // comes first is left open, but the Exit must name the same one.
  EXPECT_EQ(seen[1], "CollisionExit " + seen[0].substr(15));
  EXPECT_EQ(h.runtime().Find("Floor"), nullptr);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(h.runtime(), Ray{{0, 5, 0}, {0, -1, 0}}, hit)) << "nothing left to hit";
}

TEST(World, TweenMovesAKinematicBodyThroughTheSimulation) {
  PhysicsHarness h;
  h.Floor();
  Rigidbody& die = h.DynamicBox("Die", {2, 0.5f, 0});
  die.SetKinematic(true);
  // The crate stands at x 0, in the middle of the die's path from 2 to -2.
  Rigidbody& crate = h.DynamicBox("Crate", {0, 0.5f, 0});
  h.Frames(20);
  bool done = false;
  DOMove(die, {-2, 0.5f, 0}, 0.5f).OnComplete([&] {
    done = true;
    die.SetKinematic(false);
  });
  DORotate(die, {0, 90, 0}, 0.5f);
  // Runs 0.2 s past the end of both tweens, so the die is also checked after OnComplete has made
  // it dynamic again.
  h.Seconds(0.7f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(die.transform().position().x, -2.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(die.transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.5f);
  EXPECT_FALSE(die.isKinematic());
  EXPECT_LT(crate.transform().position().x, -2.4f) << "swept ahead of the die";

  // A tween on a destroyed body ends quietly.
  DOMove(crate, {5, 0.5f, 0}, 1.0f);
  h.runtime().Destroy(crate.gameObject());
  // Longer than the tween's 1.0 s, so stepping passes the moment at which it would have completed.
  h.Seconds(1.2f);
  EXPECT_EQ(h.runtime().Find("Crate"), nullptr);
}

TEST(World, SleepAndWakeUp) {
  PhysicsHarness h;
  h.Floor();
  Rigidbody& die = h.DynamicBox("Die", {0, 3, 0});
  h.Frames(5);
  die.Sleep();
  EXPECT_TRUE(die.IsSleeping());
  Vector3 hanging = die.transform().position();
  h.Frames(20);
  EXPECT_EQ(die.transform().position(), hanging) << "a sleeping body does not fall";
  die.WakeUp();
  EXPECT_FALSE(die.IsSleeping());
  h.Frames(20);
  EXPECT_LT(die.transform().position().y, hanging.y - 0.5f);
  // A force wakes a sleeping body too.
  ASSERT_TRUE(h.StepUntil([&] { return die.IsSleeping(); }, 6.0f));
  // This time the die fell asleep by itself on the floor, unlike the explicit Sleep() in mid-air
  // above.
  die.AddForce({0, 500, 0});
  h.Frames(1);
  EXPECT_GT(die.velocity().y, 1.0f);
}

TEST(World, MovingAStaticColliderWakesWhatRestsOnIt) {
  PhysicsHarness h;
  GameObject& shelf = h.Box("Shelf", {0, -0.5f, 0}, {4, 1, 4});
  h.Box("Ground", {0, -5.5f, 0}, {10, 1, 10});
  Rigidbody& die = h.DynamicBox("Die", {0, 0.5f, 0});
  ASSERT_TRUE(h.StepUntil([&] { return die.IsSleeping(); }, 6.0f));
  shelf.transform().SetPosition({10, -0.5f, 0});  // pulled away from under the die
  h.Frames(60);
  // The ground's top is at -5.5 + 0.5 = -5, so a die of height 1 rests with its centre at -4.5.
  EXPECT_NEAR(die.transform().position().y, -4.5f, 0.05f) << "it fell to the ground";
  ASSERT_TRUE(h.StepUntil([&] { return die.IsSleeping(); }, 6.0f));
  shelf.transform().SetPosition({0, -5.2f, 0});  // pushed up 0.3 m into the sleeping die
  h.Frames(30);
  // The shelf's top is now at -5.2 + 0.5 = -4.7, which puts the die's centre at -4.2.
  EXPECT_NEAR(die.transform().position().y, -4.2f, 0.05f) << "it was lifted onto the shelf";
}
