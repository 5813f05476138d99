/*
 * Runs particle effects in a headless harness and checks emission, lifetime, play state, shapes,
 * simulation space and repeatability. A shared helper creates each main effect silent and still,
 * and a test's configure function then switches on just what it examines. Time moves in steps of
 * 1/60 s, so expected counts follow from rates, burst times and lifetimes. Where random starts are
 * involved, the checks use bounds instead of exact values, except that equal seeds must give
 * identical particles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/fx/ParticleSystem.h"

namespace pb {
namespace {

// An effect that emits nothing by itself, with long-lived still particles, unless the test
// configures otherwise. Created playing (playOnAwake) at the origin.
ParticleSystem& MakeEffect(Harness& h, const std::function<void(ParticleSystem&)>& configure,
                           const char* name = "Effect") {
  GameObject& o = h->CreateObject(name);
  // Kept inactive while it is set up, so that playing on awake begins with the test's settings and
  // not with the defaults.
  o.SetActive(false);
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.emission.rateOverTime = 0.0f;
  ps.main.startLifetime = 100.0f;
  ps.main.startSpeed = 0.0f;
  // Runs after the quiet defaults above, so a test can override them.
  configure(ps);
  o.SetActive(true);
  return ps;
}

TEST(ParticleSystem, EmitsAtItsRateAndInBurstsEveryCycle) {
  Harness h;
  auto& rate = MakeEffect(h, [](ParticleSystem& ps) { ps.emission.rateOverTime = 10.0f; }, "Rate");
  auto& bursts = MakeEffect(h, [](ParticleSystem& ps) {
    ps.main.duration = 1.0f;
    // Each burst is a time within the cycle and a count: 5 at the start and 3 at half a second.
    ps.emission.bursts = {{0.0f, 5}, {0.5f, 3}};
  }, "Bursts");
  h.Frames(1);
  EXPECT_EQ(bursts.particleCount(), 5) << "the burst at 0 comes in the first frame";
  h.Seconds(0.6f);
  // About 0.617 s have passed, so the second burst has come too: 5 + 3.
  EXPECT_EQ(bursts.particleCount(), 8);
  h.Seconds(0.4f);  // 1.0166 s: the second cycle began
  // The burst at 0 fires again in the new cycle: 8 + 5.
  EXPECT_EQ(bursts.particleCount(), 13);
  // 10 per second over 1.0166 s is 10.17, of which only whole particles appear.
  EXPECT_EQ(rate.particleCount(), 10);
  EXPECT_TRUE(rate.isPlaying());
  EXPECT_TRUE(rate.isEmitting());
}

TEST(ParticleSystem, ParticlesDieAfterTheirLifetime) {
  Harness h;
  auto& ps = MakeEffect(h, [](ParticleSystem& p) {
    p.main.startLifetime = 0.5f;
    p.main.duration = 1.0f;
    p.main.looping = false;
    p.emission.bursts = {{0.0f, 5}};
  });
  h.Seconds(0.45f);
  EXPECT_EQ(ps.particleCount(), 5);
  // Now at 0.55 s, beyond the lifetime of 0.5 s but still inside the cycle.
  h.Seconds(0.1f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying()) << "the cycle of 1 s is not over yet";
  h.Seconds(0.5f);
  EXPECT_FALSE(ps.isPlaying()) << "a finished cycle with no particles left stops playing";
  EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, StopLetsParticlesDieAndLoopingDecidesWhetherACycleRepeats) {
  struct Case {
    const char* what;
    bool looping;
    // Applied once, after the first second; the count is then checked with no frame in between.
    std::function<void(ParticleSystem&)> after1s;
    int aliveRightAfter;  // -1: some
    bool emittingAt3s;
  };
  const std::vector<Case> cases = {
      {"looping keeps emitting", true, [](ParticleSystem&) {}, -1, true},
      {"a single cycle ends", false, [](ParticleSystem&) {}, -1, false},
      {"stop lets them live on", true, [](ParticleSystem& p) { p.Stop(); }, -1, false},
      {"stop and clear", true,
       [](ParticleSystem& p) { p.Stop(true, ParticleStopBehavior::StopEmittingAndClear); }, 0, false},
      {"clear keeps emitting", true, [](ParticleSystem& p) { p.Clear(); }, 0, true},
  };
  for (const auto& c : cases) {
    // A new harness for each case, so that no particles or time carry over.
    Harness h;
    auto& ps = MakeEffect(h, [&](ParticleSystem& p) {
      p.main.duration = 1.0f;
      p.main.looping = c.looping;
      p.main.startLifetime = 0.5f;
      // With a lifetime of 0.5 s this keeps about ten particles alive while emitting.
      p.emission.rateOverTime = 20.0f;
    });
    h.Seconds(1.0f);
    c.after1s(ps);
    if (c.aliveRightAfter < 0) {
      EXPECT_GT(ps.particleCount(), 0) << c.what;
    } else {
      EXPECT_EQ(ps.particleCount(), c.aliveRightAfter) << c.what;
    }
    // Two seconds are four lifetimes, so all particles left from before a stop have died by the
    // check below.
    h.Seconds(2.0f);
    EXPECT_EQ(ps.isEmitting(), c.emittingAt3s) << c.what;
    EXPECT_EQ(ps.particleCount() > 0, c.emittingAt3s) << c.what << ": only emitting systems still have particles";
  }
}

TEST(ParticleSystem, StartDelayMaxParticlesAndPlayOnAwake) {
  Harness h;
  auto& delayed = MakeEffect(h, [](ParticleSystem& p) {
    // Burst times count from the end of the delay: the burst at 0 is absent at 0.4 s and present
    // at 0.6 s.
    p.main.startDelay = 0.5f;
    p.emission.bursts = {{0.0f, 4}};
  }, "Delayed");
  auto& capped = MakeEffect(h, [](ParticleSystem& p) {
    // The burst asks for 10 and is cut to the 3 that fit.
    p.main.maxParticles = 3;
    p.emission.bursts = {{0.0f, 10}};
  }, "Capped");
  auto& idle = MakeEffect(h, [](ParticleSystem& p) {
    p.main.playOnAwake = false;
    p.emission.bursts = {{0.0f, 2}};
  }, "Idle");
  h.Seconds(0.4f);
  EXPECT_EQ(delayed.particleCount(), 0);
  EXPECT_EQ(capped.particleCount(), 3);
  EXPECT_FALSE(idle.isPlaying());
  EXPECT_EQ(idle.particleCount(), 0);
  h.Seconds(0.2f);
  EXPECT_EQ(delayed.particleCount(), 4);
  idle.Play();
  // Play only starts the cycle; the burst at 0 needs a frame to appear.
  h.Frames(1);
  EXPECT_EQ(idle.particleCount(), 2);
}

TEST(ParticleSystem, PlayReachesChildSystemsAndNothingPlaysOnAnInactiveObject) {
  Harness h;
  auto& parent = MakeEffect(h, [](ParticleSystem& p) { p.main.playOnAwake = false; });
  GameObject& child = h->CreateObject("Sparks", &parent.transform());
  auto& sparks = child.AddComponent<ParticleSystem>();
  sparks.main.playOnAwake = false;
  // No frame runs in this test, so isPlaying has to answer to Play and Stop at once.
  parent.Play();
  EXPECT_TRUE(sparks.isPlaying());
  parent.Stop();
  EXPECT_FALSE(sparks.isPlaying());
  // False limits the call to this system and leaves the child stopped.
  parent.Play(false);
  EXPECT_FALSE(sparks.isPlaying());

  parent.gameObject().SetActive(false);
  // Ignored because the object is inactive, not queued until it wakes, as far as isPlaying shows.
  parent.Play();
  EXPECT_FALSE(parent.isPlaying());
}

TEST(ParticleSystem, StartColorAndFadeOverLifetime) {
  Harness h;
  auto& ps = MakeEffect(h, [](ParticleSystem& p) {
    p.main.startColor = Color::red();
    p.main.startLifetime = 1.0f;
    p.main.startSize = 2.0f;
    // The colour is a factor on the start colour and runs from the first value to the second over
    // the particle's life; the size below works likewise.
    p.colorOverLifetime = {true, Color::white(), Color::white().WithAlpha(0.0f)};
    p.sizeOverLifetime = {true, 1.0f, 0.5f};
    p.emission.bursts = {{0.0f, 1}};
  });
  h.Frames(1);
  ASSERT_EQ(ps.particleCount(), 1);
  // An exact match is possible because a particle has not aged yet in the frame that emits it.
  EXPECT_EQ(ps.particles()[0].color, Color::red());
  h.Seconds(0.5f);
  const Particle& p = ps.particles()[0];
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(p.color.r, 1.0f);
  // Half way through its life the size factor is 0.75, midway between 1 and 0.5, and 2 * 0.75 =
  // 1.5. Alpha is likewise half way from 1 to 0, while red stays 1 * 1.
  EXPECT_NEAR(p.size, 1.5f, 0.02f);
}

TEST(ParticleSystem, LocalParticlesFollowTheEmitterAndWorldOnesStayBehind) {
  Harness h;
  auto setup = [](ParticleSimulationSpace space) {
    return [space](ParticleSystem& p) {
      p.main.simulationSpace = space;
      // Without a shape the particle starts exactly at the emitter, which allows exact positions
      // below.
      p.shape.enabled = false;
      p.emission.bursts = {{0.0f, 1}};
    };
  };
  auto& local = MakeEffect(h, setup(ParticleSimulationSpace::Local), "Local");
  auto& world = MakeEffect(h, setup(ParticleSimulationSpace::World), "World");
  h.Frames(1);
  // Moved only after emission: the local particle keeps its offset of zero from the emitter,
  // whereas the world one keeps the place where it was born.
  local.transform().SetPosition({5, 0, 0});
  world.transform().SetPosition({5, 0, 0});
  h.Frames(1);
  // Stored positions are in simulation space, so both need this matrix before they can be compared
  // in the world.
  EXPECT_EQ(local.simulationToWorld().MultiplyPoint3x4(local.particles()[0].position), (Vector3{5, 0, 0}));
  EXPECT_EQ(world.simulationToWorld().MultiplyPoint3x4(world.particles()[0].position), Vector3::zero());
}

TEST(ParticleSystem, ShapesAimParticlesAndGravityPullsThemDown) {
  struct Case {
    const char* what;
    ParticleShapeType shape;
    float gravity;
  };
  const std::vector<Case> cases = {{"cone", ParticleShapeType::Cone, 0.0f},
                                   {"sphere", ParticleShapeType::Sphere, 0.0f},
                                   {"box", ParticleShapeType::Box, 0.0f},
                                   {"falling", ParticleShapeType::Box, 1.0f}};
  for (const auto& c : cases) {
    Harness h;
    auto& ps = MakeEffect(h, [&](ParticleSystem& p) {
      p.shape.shape = c.shape;
      p.shape.angle = 30.0f;
      p.shape.radius = 1.0f;
      p.main.startSpeed = 2.0f;
      p.main.gravityModifier = c.gravity;
      p.emission.bursts = {{0.0f, 50}};
    });
    h.Frames(1);
    ASSERT_EQ(ps.particleCount(), 50) << c.what;
    for (const Particle& p : ps.particles()) {
      // Still the birth position after one frame. Had the particles moved, a cone particle at
      // speed 2 would be up to 0.033 off the plane z = 0.
      Vector3 start = p.position;
      if (c.shape == ParticleShapeType::Cone) {
        EXPECT_NEAR(start.z, 0.0f, 1e-5f) << c.what;
        EXPECT_LE(Vector2(start.x, start.y).magnitude(), 1.0f + 1e-5f) << c.what;
        // Cone particles start on a disc of radius 1 and may lean at most the set angle from
        // forward; the small margins absorb rounding.
        EXPECT_LE(Vector3::Angle(p.velocity, Vector3::forward()), 30.0f + 1e-3f) << c.what;
      } else if (c.shape == ParticleShapeType::Sphere) {
        EXPECT_LE(start.magnitude(), 1.0f + 1e-5f) << c.what;
        // Velocity and offset from the centre must not point opposite ways.
        EXPECT_GT(Vector3::Dot(p.velocity, start), -1e-5f) << c.what << ": flies outwards";
      } else {
        EXPECT_LE(std::fabs(start.x), 0.5f) << c.what;
        // Also exact for the falling case, since gravity has not acted in the first frame.
        EXPECT_EQ(p.velocity, (Vector3{0, 0, 2})) << c.what;
      }
    }
    h.Seconds(1.0f);
    float vy = ps.particles()[0].velocity.y;
    if (c.gravity > 0.0f) {
      // One second at 9.81 per second squared. A single frame changes the speed by 0.16, so the
      // tolerance covers one step more or less.
      EXPECT_NEAR(vy, -9.81f, 0.2f) << c.what;
    }
  }
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
  auto run = [](std::uint64_t seed) {
    // The seed given to the harness is the only thing that differs between runs.
    Harness h(seed);
    auto& ps = MakeEffect(h, [](ParticleSystem& p) {
      // Two values make a range to draw from, so speed and size depend on the random stream as
      // well.
      p.main.startSpeed = {1.0f, 3.0f};
      p.main.startSize = {0.5f, 1.0f};
      p.emission.rateOverTime = 30.0f;
    });
    h.Seconds(0.5f);
    std::vector<float> out;
    for (const Particle& p : ps.particles()) out.insert(out.end(), {p.position.x, p.position.z, p.size});
    return out;
  };
  // The floats are compared exactly: the same seed must repeat every draw in the same order.
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace pb
