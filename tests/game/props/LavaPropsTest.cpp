/*
 * The first test runs on the full lava board and follows a dying piece from PlayerDeath to its
 * resting place, then disturbs it to show that it is held there. The second needs only a physics
 * scene with a trigger box, and compares speeds from one frame to the next to measure the slowing.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "game/board/piece.h"
#include "game/props/FLPlayerDeath.h"
#include "game/props/Kill.h"
#include "game/props/LavaSink.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/props/LavaBoardFixture.h"

using namespace lavatest;
using boardtest::Tiles;

namespace {

TEST(FLPlayerDeath, DeadPieceFliesToItsRestingPlaceAndStaysThere) {
  LavaBoard b({Tiles::normal, Tiles::lava, Tiles::normal, Tiles::normal});
  piece& dying = b.Current();
  b.StandOn(dying, 1);
  pb::GameObject& rest = b.runtime().CreateObject("Sofa Seat");
  rest.transform().SetPosition({3.0f, 1.0f, 8.0f});
  auto& death = dying.gameObject().AddComponent<FLPlayerDeath>();
  death.Piece = &dying;
  death.deathPos = &rest;
  dying.smokeTrail = std::make_shared<pb::Prefab>(pb::Prefab{"Smoke", [](pb::GameObject& root) {
    // The particles do not start by themselves, so finding them playing later proves that
    // PlayerDeath started them. The Kill component is what removes the smoke after 2 seconds.
    root.AddComponent<pb::ParticleSystem>().main.playOnAwake = false;
    root.AddComponent<Kill>().time = 2.0f;
  }});

  death.PlayerDeath();
  ASSERT_TRUE(death.smoke);
  EXPECT_TRUE(death.smoke->GetComponent<pb::ParticleSystem>()->isPlaying());
  EXPECT_EQ(death.smoke->transform().parent(), &dying.transform());
  // Together with the wait below, this bounds the flight: longer than 0.5 s, and at most about 1.5
  // s.
  b.h.Seconds(0.5f);
  EXPECT_TRUE(death.alive) << "still in the air";
  ASSERT_TRUE(b.h.StepUntil([&] { return !death.alive; }, 1.0f));
  EXPECT_LT(pb::Vector3::Distance(dying.transform().position(), rest.transform().position()), 0.01f);

  // Anything that moves it afterwards (its tile re-packing, a stray tween) is undone before
  // the next frame is drawn.
  b.StandOn(b.Player(2), 1);
  dying.transform().SetPosition({-5.0f, 0.0f, 0.0f});
  b.h.Frames(1);
  EXPECT_LT(pb::Vector3::Distance(dying.transform().position(), rest.transform().position()), 0.01f);
  b.h.Seconds(1.0f);
  EXPECT_LT(pb::Vector3::Distance(dying.transform().position(), rest.transform().position()), 0.01f);
  EXPECT_FALSE(death.smoke) << "the smoke removes itself";
}

// The lava pool: a die that falls in sizzles and loses speed and spin every step it stays.
TEST(LavaSink, DieInsideIsSlowedEveryPhysicsStep) {
  pb::testing::PhysicsHarness h;
  LavaSink* sink = nullptr;
  pb::AudioSource* sizzle = nullptr;
  pb::Rigidbody* die = nullptr;
  pb::GameObject* outside = nullptr;
  h.Build("Pool", [&](pb::Runtime& r) {
    pb::GameObject& pool = h.Box("Pool", {0, 0, 0}, {4, 4, 4});
    // As a trigger the pool lets bodies inside and reports the overlap instead of pushing them
    // out.
    pool.GetComponent<pb::BoxCollider>()->isTrigger = true;
    sink = &pool.AddComponent<LavaSink>();
    sizzle = &pool.AddComponent<pb::AudioSource>();
    sizzle->playOnAwake = false;
    sizzle->clip = pb::AudioClip::FromSamples("sizzle", std::vector<float>(48000, 0.1f), 1);
    sink->sizzle = sizzle;
    sink->dampingAmount = 0.5f;
    sink->rotDampingAmount = 0.8f;
    die = &h.DynamicBox("Die", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    die->gameObject().tag = "die";
    // With gravity and both drags off, any loss of speed or spin can come only from the sink.
    die->SetUseGravity(false);
    die->SetDrag(0.0f);
    die->SetAngularDrag(0.0f);
    sink->die = &die->gameObject();
    // Another body in the pool is left alone.
    outside = &h.DynamicBox("Ball", {1, 0, 1}, {0.3f, 0.3f, 0.3f}).gameObject();
    outside->GetComponent<pb::Rigidbody>()->SetUseGravity(false);
  });
  // The overlap must have been noticed before the speeds are set, and the sizzle shows that it
  // was.
  h.Frames(2);
  EXPECT_TRUE(sizzle->isPlaying());
  die->SetVelocity({0.4f, 0, 0});
  die->SetAngularVelocity({0, 2.0f, 0});
  outside->GetComponent<pb::Rigidbody>()->SetVelocity({0, 0.1f, 0});
  h.Frames(1);
  // The speeds are sampled after a frame and compared with the next one, so the test does not
  // depend on how many steps came before. A sample of 0.2 must become 0.1, and a spin of 1.6 must
  // become 1.28.
  const float v1 = die->velocity().x, w1 = die->angularVelocity().y;
  h.Frames(1);
  EXPECT_NEAR(die->velocity().x, v1 * 0.5f, 1e-3f);
  EXPECT_NEAR(die->angularVelocity().y, w1 * 0.8f, 1e-3f);
  // Halving twenty times leaves about a millionth of the speed, far under the limit of 1e-4.
  h.Frames(20);
  EXPECT_LT(die->velocity().magnitude(), 1e-4f) << "still slowed while resting inside";
  EXPECT_NEAR(outside->GetComponent<pb::Rigidbody>()->velocity().y, 0.1f, 1e-3f);
}

}  // namespace
