#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace pb;
using pb::testing::ContactJournal;
using pb::testing::PhysicsHarness;

namespace {

using Lines = std::vector<std::string>;

}  // namespace

TEST(Contacts, TriggerReportsEnterThenStayThenExitToBothSides) {
  PhysicsHarness h;
  h.world().SetGravity({0, 0, 0});
  GameObject& zone = h.Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  auto& zoneJournal = zone.AddComponent<ContactJournal>();
  Rigidbody& die = h.DynamicBox("Die", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& dieJournal = die.gameObject().AddComponent<ContactJournal>();
  die.SetVelocity({5, 0, 0});  // 0.1 m per step: inside from about step 8 to step 52

  h.Frames(80);
  EXPECT_EQ(zoneJournal.Collapsed(), (Lines{"TriggerEnter Die", "TriggerStay Die", "TriggerExit Die"}));
  EXPECT_EQ(dieJournal.Collapsed(), (Lines{"TriggerEnter Zone", "TriggerStay Zone", "TriggerExit Zone"}));
  EXPECT_EQ(zoneJournal.Count("TriggerEnter Die"), 1);
  EXPECT_NEAR(zoneJournal.Count("TriggerStay Die"), 24, 2);  // 2.5 m of overlap at 0.1 m a step
  EXPECT_NEAR(die.velocity().x, 5.0f, 1e-4f) << "a trigger does not push";
}

TEST(Contacts, ImpactReportsTheImpactSpeedAndOnlyOneEnter) {
  PhysicsHarness h;
  GameObject& floor = h.Floor();
  floor.tag = "DieCollisionSound";
  auto& floorJournal = floor.AddComponent<ContactJournal>();
  Rigidbody& die = h.DynamicBox("Die", {0, 5.5f, 0});  // bottom falls 5 m
  auto& dieJournal = die.gameObject().AddComponent<ContactJournal>();
  h.Frames(120);

  ASSERT_FALSE(dieJournal.lines.empty());
  EXPECT_EQ(dieJournal.lines.front(), "CollisionEnter Floor");
  EXPECT_EQ(dieJournal.Count("CollisionEnter Floor"), 1);
  const float impact = std::sqrt(2 * 9.81f * 5.0f);  // 9.9 m/s
  EXPECT_NEAR(dieJournal.speeds.front(), impact, 0.4f);
  EXPECT_NEAR(floorJournal.speeds.front(), impact, 0.4f);
  // Seen from the die: the floor is still and the die falls, so the floor moves up relative
  // to it; the contact normal points from the floor up into the die.
  const Collision& hit = dieJournal.collisions.front();
  EXPECT_GT(hit.relativeVelocity.y, 0.0f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, &floor.transform());
  EXPECT_TRUE(hit.collider->CompareTag("DieCollisionSound"));
  const auto& points = dieJournal.contacts.front();
  ASSERT_FALSE(points.empty());
  EXPECT_GT(points[0].normal.y, 0.99f);
  EXPECT_NEAR(points[0].point.y, 0.0f, 0.3f);
  EXPECT_EQ(points[0].thisCollider, die.GetComponent<Collider>());
  EXPECT_EQ(points[0].otherCollider, floor.GetComponent<Collider>());
  const Collision& seenByFloor = floorJournal.collisions.front();
  EXPECT_EQ(seenByFloor.rigidbody, &die);
  ASSERT_FALSE(floorJournal.contacts.front().empty());
  EXPECT_LT(floorJournal.contacts.front()[0].normal.y, -0.99f);
  EXPECT_EQ(floorJournal.contacts.front()[0].thisCollider, floor.GetComponent<Collider>());
  // Resting afterwards is a long Stay, never a second Enter.
  EXPECT_EQ(dieJournal.Collapsed(), (Lines{"CollisionEnter Floor", "CollisionStay Floor"}));
}

TEST(Contacts, DisablingAColliderExitsAndStopsItsContacts) {
  PhysicsHarness h;
  GameObject& floor = h.Floor();
  auto& floorJournal = floor.AddComponent<ContactJournal>();
  Rigidbody& die = h.DynamicBox("Die", {0, 0.6f, 0});
  auto& dieJournal = die.gameObject().AddComponent<ContactJournal>();
  h.Frames(20);
  ASSERT_EQ(dieJournal.Collapsed(), (Lines{"CollisionEnter Floor", "CollisionStay Floor"}));

  // As the die reader does on its way back to the tray: kinematic, collider off.
  die.SetKinematic(true);
  die.GetComponent<Collider>()->SetEnabled(false);
  h.Frames(1);
  EXPECT_EQ(dieJournal.lines.back(), "CollisionExit Floor");
  EXPECT_EQ(floorJournal.lines.back(), "CollisionExit Die");
  std::size_t seen = dieJournal.lines.size();

  // It passes through the floor without a word.
  for (int i = 0; i < 20; ++i) {
    die.MovePosition({0, 0.6f - 0.05f * static_cast<float>(i), 0});
    h.Frames(1);
  }
  EXPECT_EQ(dieJournal.lines.size(), seen);
  EXPECT_LT(die.transform().position().y, -0.3f);

  // Back on, dynamic, resting on the floor again: a fresh Enter.
  die.transform().SetPosition({0, 0.6f, 0});
  die.SetKinematic(false);
  die.GetComponent<Collider>()->SetEnabled(true);
  h.Frames(10);
  EXPECT_EQ(dieJournal.lines[seen], "CollisionEnter Floor");
}

TEST(Contacts, CallbacksMayDestroyAndDisableWhatTheyTouch) {
  PhysicsHarness h;
  h.world().SetGravity({0, 0, 0});
  // Two bodies start inside a zone. The first Enter switches off the collider that entered and
  // destroys the other body.
  GameObject& zone = h.Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  auto& journal = zone.AddComponent<ContactJournal>();
  h.DynamicBox("A", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  h.DynamicBox("B", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
  std::string disabled, destroyed;
  journal.react = [&](const std::string& hook, Collider* other) {
    if (hook != "TriggerEnter" || !disabled.empty()) return;
    disabled = other->gameObject().name;
    destroyed = disabled == "A" ? "B" : "A";
    other->SetEnabled(false);
    h.runtime().Destroy(h.runtime().Find(destroyed));
  };
  h.Frames(1);
  // Both Enters of the step are delivered; the destroyed body Exits as it goes at the end of
  // the frame, the disabled one in the next step.
  EXPECT_EQ(journal.lines, (Lines{"TriggerEnter " + disabled, "TriggerEnter " + destroyed, "TriggerExit " + destroyed}));
  EXPECT_EQ(h.runtime().Find(destroyed), nullptr);
  h.Frames(1);
  EXPECT_EQ(journal.lines.back(), "TriggerExit " + disabled);
  h.Frames(3);
  EXPECT_EQ(journal.lines.size(), 4u);
}

TEST(Contacts, WhoTouchesWhom) {
  struct Case {
    const char* name;
    bool zoneIsTrigger;
    bool moverHasBody;
    bool moverKinematic;
    bool expectContact;
  };
  const Case cases[] = {
      {"static collider vs static collider", false, false, false, false},
      {"static trigger vs static collider", true, false, false, false},
      {"static collider vs dynamic body", false, true, false, true},
      {"static trigger vs dynamic body", true, true, false, true},
      {"static collider vs kinematic body", false, true, true, false},
      {"static trigger vs kinematic body", true, true, true, true},
  };
  for (const Case& c : cases) {
    PhysicsHarness h;
    h.world().SetGravity({0, 0, 0});
    GameObject& zone = h.Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = c.zoneIsTrigger;
    auto& journal = zone.AddComponent<ContactJournal>();
    GameObject& mover = h.Box("Mover", {0, 0.9f, 0}, {1, 1, 1});
    if (c.moverHasBody) mover.AddComponent<Rigidbody>().SetKinematic(c.moverKinematic);
    h.Frames(2);
    EXPECT_EQ(!journal.lines.empty(), c.expectContact) << c.name;
  }
}

TEST(Contacts, IgnoredLayersPassThrough) {
  PhysicsHarness h;
  GameObject& floor = h.Floor();
  floor.layer = 8;
  auto& journal = floor.AddComponent<ContactJournal>();
  Rigidbody& ghost = h.DynamicBox("Ghost", {0, 1, 0});
  ghost.gameObject().layer = 9;
  Physics::IgnoreLayerCollision(h.runtime(), 8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(h.runtime(), 9, 8));
  h.Frames(60);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_LT(ghost.transform().position().y, -1.0f);
}

TEST(Contacts, ChildCollidersReportToTheirObjectAndToTheRigidbodyObject) {
  PhysicsHarness h;
  h.Floor();
  GameObject& root = h.runtime().CreateObject("Cart");
  root.transform().SetPosition({0, 1, 0});
  root.AddComponent<Rigidbody>();
  auto& rootJournal = root.AddComponent<ContactJournal>();
  GameObject& wheel = h.Box("Wheel", {0, 1, 0}, {1, 1, 1}, &root.transform());
  auto& wheelJournal = wheel.AddComponent<ContactJournal>();
  h.Frames(40);
  ASSERT_FALSE(wheelJournal.lines.empty());
  EXPECT_EQ(wheelJournal.lines.front(), "CollisionEnter Floor");
  EXPECT_EQ(rootJournal.lines.front(), "CollisionEnter Floor");
}
