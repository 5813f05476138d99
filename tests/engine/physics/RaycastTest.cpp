/*
 * Checks what a physics ray hits, and what the hit reports, in small scenes with hand-computed
 * distances. Layer mask, maximum distance and trigger handling decide which colliders count, and
 * the nearest of those wins. The first two tests share the Row scene layout, each building its own
 * copy; the others lay out their own objects. Most casts run without a physics step after the
 * scene was built or changed, so the queries must pick up pending changes themselves.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace pb;
using pb::testing::PhysicsHarness;

namespace {

// Three 1 m boxes on the +Z axis at z = 5 (layer 0), 10 (layer 6, "Selection Tile") and 15
// (layer 0, a trigger), with a ray from the origin along +Z.
struct Row {
  // Owns the scene; the pointers below refer to objects created through it and are good only while
  // this Row lives.
  PhysicsHarness h;
  GameObject* plain;
  GameObject* tile;
  GameObject* zone;
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  Row() {
    plain = &h.Box("Plain", {0, 0, 5}, {1, 1, 1});
    tile = &h.Box("Tile", {0, 0, 10}, {1, 1, 1});
    tile->layer = 6;
    zone = &h.Box("Zone", {0, 0, 15}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
  }
  // Turns the result into one string, so that a miss and the name of the hit object can be
  // compared in the same table. The hit is read only after Raycast returned true.
  std::string Cast(float maxDistance, int mask, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!Physics::Raycast(h.runtime(), ray, hit, maxDistance, mask, q)) return "nothing";
    return hit.collider->gameObject().name;
  }
};

}  // namespace

TEST(Raycast, LayerMaskDistanceAndTriggersChooseTheHit) {
  struct Case {
    const char* what;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;
  };
  // A mask has one bit per layer: 1 << 6 admits layer 6 alone, and ~1 admits everything but layer
  // 0.
  const int tileLayer = 1 << 6;
  const int allButDefault = ~1;
  // The boxes are 1 m deep, so their near faces lie at 4.5, 9.5 and 14.5. That is why 4.4 misses
  // and 4.6 hits the first box, and why 9.0 falls short of the tile.
  const Case cases[] = {
      {"default layers, no limit", Physics::Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Plain"},
      {"tile layer only", Physics::Infinity, tileLayer, QueryTriggerInteraction::UseGlobal, "Tile"},
      {"short of the first box", 4.4f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "nothing"},
      {"just reaching the first box", 4.6f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Plain"},
      {"tile layer, too short", 9.0f, tileLayer, QueryTriggerInteraction::UseGlobal, "nothing"},
      {"past the tile layer", Physics::Infinity, allButDefault & ~tileLayer, QueryTriggerInteraction::UseGlobal, "nothing"},
      {"triggers hit by default", Physics::Infinity, 1, QueryTriggerInteraction::UseGlobal, "Plain"},
      {"no layers", Physics::Infinity, 0, QueryTriggerInteraction::Collide, "nothing"},
      {"negative distance", -1.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "nothing"},
  };
  // One scene serves every case, since casting does not change it.
  Row row;
  for (const Case& c : cases) EXPECT_EQ(row.Cast(c.maxDistance, c.mask, c.triggers), c.expected) << c.what;

  // An invisible pane in front, on the ignore-raycast layer: the default layers look through it.
  GameObject& pane = row.h.Box("Pane", {0, 0, 2}, {1, 1, 0.1f});
  pane.layer = Physics::IgnoreRaycastLayer;
  // The pane is nearer than Plain, with its front face at 1.95, so only the mask can explain a
  // different answer.
  EXPECT_EQ(row.Cast(Physics::Infinity, Physics::DefaultRaycastLayers), "Plain");
  EXPECT_EQ(row.Cast(Physics::Infinity, Physics::AllLayers), "Pane");
  row.h.runtime().Destroy(pane);
  // Runs a frame so that the pane is gone before the casts that follow.
  row.h.Frames(1);

  // Only the trigger left on the default layer's far side: hit unless told to ignore triggers.
  row.plain->GetComponent<Collider>()->SetEnabled(false);
  // Mask 1 is layer 0 only, which also leaves out the tile standing in front of the zone.
  EXPECT_EQ(row.Cast(Physics::Infinity, 1), "Zone");
  EXPECT_EQ(row.Cast(Physics::Infinity, 1, QueryTriggerInteraction::Ignore), "nothing");
  // UseGlobal follows this world setting, while an explicit Collide overrides it.
  row.h.world().queriesHitTriggers = false;
  EXPECT_EQ(row.Cast(Physics::Infinity, 1), "nothing");
  EXPECT_EQ(row.Cast(Physics::Infinity, 1, QueryTriggerInteraction::Collide), "Zone");
}

TEST(Raycast, HitDescribesTheSurfaceAndAllHitsComeNearestFirst) {
  Row row;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(row.h.runtime(), row.ray, hit));
  // The near face is at 5 - 0.5, and its normal points back toward the ray's origin.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.transform, &row.plain->transform());
  EXPECT_EQ(hit.rigidbody, nullptr);

  auto all = Physics::RaycastAll(row.h.runtime(), row.ray);
  // Fatal on a mismatch, because the lines below index three entries. The trigger counts among
  // them.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name, "Plain");
  EXPECT_EQ(all[1].collider->gameObject().name, "Tile");
  EXPECT_EQ(all[2].collider->gameObject().name, "Zone");
  EXPECT_NEAR(all[2].distance, 14.5f, 1e-3f);

  // A ray that starts inside a collider does not hit it.
  Ray inside{{0, 0, 5}, {0, 0, 1}};
  ASSERT_TRUE(Physics::Raycast(row.h.runtime(), inside, hit));
  // The name has to settle this: from z = 5 the tile's face at 9.5 is 4.5 away, the same distance
  // as in the first cast.
  EXPECT_EQ(hit.collider->gameObject().name, "Tile");
}

TEST(Raycast, SeesObjectsMovedOrMadeSinceTheLastStep) {
  PhysicsHarness h;
  GameObject& box = h.Box("Box", {0, 0, 5}, {1, 1, 1});
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(h.runtime(), ray, hit));  // made this frame, no step yet
  // No frame runs between these changes and the casts. The near face moves to 8 - 0.5 = 7.5.
  box.transform().SetPosition({0, 0, 8});
  ASSERT_TRUE(Physics::Raycast(h.runtime(), ray, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  // Scaling z by 3 makes the half depth 1.5, so the face comes forward to 6.5.
  box.transform().SetLocalScale({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast(h.runtime(), ray, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  // The size is a plain field, written without a setter call, and the query must still notice. A
  // third of a metre times the scale of 3 gives 1 m again.
  box.GetComponent<BoxCollider>()->size = {1, 1, 1.0f / 3.0f};
  ASSERT_TRUE(Physics::Raycast(h.runtime(), ray, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST(Raycast, ChildCollidersOfABodyAreHitOneByOne) {
  PhysicsHarness h;
  GameObject& root = h.runtime().CreateObject("Body");
  root.transform().SetPosition({0, 0, 10});
  root.AddComponent<Rigidbody>().SetKinematic(true);
  // Box places by world position, so under the root at z = 10 this child sits at local z = -2.
  GameObject& front = h.Box("Front", {0, 0, 8}, {1, 1, 1}, &root.transform());
  front.layer = 3;
  GameObject& back = h.runtime().CreateObject("Back", &root.transform());
  back.transform().SetLocalPosition({0, 0, 2});
  back.AddComponent<CapsuleCollider>().direction = 2;  // 2 m along z: from 11 to 13
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(h.runtime(), Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider, front.GetComponent<Collider>());
  // With a body above the collider, the hit's transform is the body's, while the collider remains
  // the child's own.
  EXPECT_EQ(hit.transform, &root.transform());
  EXPECT_EQ(hit.rigidbody, root.GetComponent<Rigidbody>());
  // Clearing bit 3 drops Front but not its sibling, so the mask is applied per collider rather
  // than per body.
  ASSERT_TRUE(Physics::Raycast(h.runtime(), Ray{{0, 0, 0}, {0, 0, 1}}, hit, Physics::Infinity, ~(1 << 3)));
  EXPECT_EQ(hit.collider->gameObject().name, "Back");
  EXPECT_NEAR(hit.distance, 11.0f, 1e-2f);
}

TEST(Raycast, ScreenPointGoesThroughTheCamera) {
  PhysicsHarness h;
  h.Floor();
  // Stands on the floor's top face at y = 0, which puts its own top at 0.1.
  GameObject& tile = h.Box("Tile", {2, 0.05f, 0}, {1, 0.1f, 1});
  tile.layer = 6;
  GameObject& eye = h.runtime().CreateObject("Main Camera");
  eye.tag = "MainCamera";
  eye.transform().SetPosition({2, 10, 0});
  // A pitch of 90 turns forward from +Z to -Y.
  eye.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // looking straight down
  Camera& camera = eye.AddComponent<Camera>();
  // The middle of the screen looks along the camera's axis, straight down onto the tile at x = 2.
  Vector2 centre{h.runtime().screen().width / 2.0f, h.runtime().screen().height / 2.0f};
  RaycastHit hit;
  ASSERT_TRUE(Physics::RaycastFromScreenPoint(camera, centre, hit, Physics::Infinity, 1 << 6));
  EXPECT_EQ(hit.collider->gameObject().name, "Tile");
  EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
  // Off the tile, the same layer mask finds nothing, the default one finds the floor.
  Vector2 corner{10, 10};
  EXPECT_FALSE(Physics::RaycastFromScreenPoint(camera, corner, hit, Physics::Infinity, 1 << 6));
  // The same point hits once the mask is widened, so the miss above came from the layer and not
  // from a ray that leaves the scene.
  ASSERT_TRUE(Physics::RaycastFromScreenPoint(camera, corner, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Floor");
}
