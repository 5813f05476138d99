/*
 * Drives jump, shake and punch tweens on a transform in fixed steps of 1/60 s and compares what it
 * reads back with bounds or positions worked out from the tween's own arguments. The pattern is to
 * set a start value, make the tween, step to just before its end while checking the path, then
 * step the last frame and check where it rests. Values along the way get a tolerance, while the
 * resting value is compared without one. The scene is rebuilt for each table row, so no tween or
 * transform carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestScene.h"

using namespace pb;
using pb::test::TweenScene;

TEST(Jump, RisesAndFallsOncePerJumpAndLandsExactlyOnTheEnd) {
  struct Case {
    int jumps;
    float power;
    Ease ease;
  };
  // The jump counts divide 72 into even numbers of frames (72, 24 and 36), so the top of a jump
  // falls on a whole frame. Another count needs the same property or the peak check misses the
  // peak.
  const Case cases[] = {{1, 3.0f, Ease::Linear}, {3, 1.5f, Ease::Linear}, {2, 2.0f, Ease::OutQuad}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jumps << " jumps of " << c.power);
    TweenScene s;
    Transform& t = s.Object().transform();
    const Vector3 start{1, 0, 2}, end{7, 1, -4};
    t.SetPosition(start);
    int completions = 0;
    DOJump(t, end, c.power, c.jumps, 1.2f).SetEase(c.ease).OnComplete([&] { ++completions; });
    // 72 frames of 1/60 s. At the middle of each jump the height is the full power above the
    // eased straight line; between jumps it is back on the line.
    const int framesPerJump = 72 / c.jumps;
    int frame = 0;
    for (int j = 0; j < c.jumps; ++j) {
      for (int half = 0; half < 2; ++half) {
        s.Frames(framesPerJump / 2);
        frame += framesPerJump / 2;
        // Only the straight line follows the ease; the arc follows plain time. With two OutQuad
        // jumps the first peak is at frame 18, where e = OutQuad(0.25) = 0.4375 and x = 1 + 6 *
        // 0.4375 = 3.625, yet the height above the line is already the full 2.0.
        float e = Evaluate(c.ease, static_cast<float>(frame) / 72.0f);
        Vector3 line = Vector3::LerpUnclamped(start, end, e);
        EXPECT_NEAR(t.position().x, line.x, 1e-3f);
        EXPECT_NEAR(t.position().z, line.z, 1e-3f);
        EXPECT_NEAR(t.position().y, line.y + (half == 0 ? c.power : 0.0f), 1e-3f) << "frame " << frame;
      }
    }
    EXPECT_EQ(t.position(), end);
    EXPECT_EQ(completions, 1);
  }
}

TEST(Shake, StaysWithinItsStrengthAndSettlesExactlyOnItsStart) {
  struct Case {
    const char* name;
    Vector3 strength;
    bool evenStrength;  // made with a float strength: bounds the distance
    bool fadeOut;
  };
  const Case cases[] = {
      {"even", {0.5f, 0.5f, 0.5f}, true, true},
      {"per axis", {1.0f, 0.0f, 0.2f}, false, true},
      {"no fade", {0.3f, 0.3f, 0.3f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenScene s;
    Transform& t = s.Object().transform();
    const Vector3 start{2, 1, -3};
    t.SetLocalPosition(start);
    // The float and the Vector3 overloads promise different bounds, so the row decides which one
    // is called.
    Tween shake = c.evenStrength ? DOShakePosition(t, 1.0f, c.strength.x, 10, 90.0f, false, c.fadeOut)
                                 : DOShakePosition(t, 1.0f, c.strength, 10, 90.0f, false, c.fadeOut);
    float farthest = 0.0f, farthestLate = 0.0f;
    int directionChanges = 0;
    // The zero first step gives a dot product of 0 on frame 1, so leaving the start is not counted
    // as a change of direction.
    Vector3 previous = start, previousStep{};
    // Stops at frame 59 of 60, because the final frame puts the transform back on its start and is
    // checked separately.
    for (int frame = 1; frame < 60; ++frame) {
      s.Frames(1);
      Vector3 offset = t.localPosition() - start;
      float distance = offset.magnitude();
      if (c.evenStrength) {
        // Bounds the length of the offset. Checking the axes singly would let a strength of 0.5
        // reach about 0.87 along the diagonal.
        EXPECT_LE(distance, c.strength.x + 1e-4f) << "frame " << frame;
      } else {
        EXPECT_LE(std::fabs(offset.x), c.strength.x + 1e-4f);
        // In the per-axis row the y strength is 0, so this demands that y stays put.
        EXPECT_LE(std::fabs(offset.y), c.strength.y + 1e-4f);
        EXPECT_LE(std::fabs(offset.z), c.strength.z + 1e-4f);
      }
      farthest = std::max(farthest, distance);
      // Frames 48 to 59 are the last fifth of the shake, where fading must show: at most 0.175 for
      // strength 0.5, whereas the row without fade must still exceed 0.15 for strength 0.3.
      if (frame >= 48) farthestLate = std::max(farthestLate, distance);
      Vector3 step = t.localPosition() - previous;
      if (Vector3::Dot(step, previousStep) < 0.0f) ++directionChanges;
      previous = t.localPosition();
      previousStep = step;
    }
    EXPECT_GT(farthest, 0.6f * c.strength.x);  // it does shake
    // Ten changes of direction a second, each turning back give or take 90 degrees.
    EXPECT_GE(directionChanges, 6);
    if (c.fadeOut)
      EXPECT_LT(farthestLate, 0.35f * c.strength.x);
    else
      EXPECT_GT(farthestLate, 0.5f * c.strength.x);
    s.Frames(1);
    EXPECT_EQ(t.localPosition(), start);
    EXPECT_FALSE(shake.IsActive());
  }
}

TEST(Shake, SameSeedSameShakeAndPlanarValuesStayInTheirPlane) {
  // Builds its own harness on every call, so two calls with one seed share nothing but that seed.
  // The path is kept frame by frame because both shakes end on the same value and would look alike
  // there.
  auto path = [](std::uint64_t seed) {
    Harness h(seed);
    h.Build("Tweens", [](Runtime&) {});
    Vector2 value{10, 20};
    std::vector<Vector2> out;
    Tweens::Shake(h.runtime(), nullptr, [&] { return value; }, [&](Vector2 v) { value = v; }, 0.5f,
                  Vector2{4, 2});
    for (int i = 0; i < 30; ++i) {
      h.Frames(1);
      out.push_back(value);
      EXPECT_LE(std::fabs(value.x - 10), 4.0f + 1e-4f);
      EXPECT_LE(std::fabs(value.y - 20), 2.0f + 1e-4f);
    }
    EXPECT_EQ(value, (Vector2{10, 20}));
    return out;
  };
  EXPECT_EQ(path(7), path(7));
  EXPECT_NE(path(7), path(8));
}

TEST(Punch, SwingsOutByThePunchAndComesBack) {
  TweenScene s;
  Transform& t = s.Object().transform();
  t.SetLocalScale({1, 1, 1});
  DOPunchScale(t, {0.5f, 0.5f, 0}, 1.0f, 10, 1.0f);
  // Both extremes begin at the resting scale, so a punch that moved one way only would leave the
  // other at 1.0 and fail below.
  float highest = 1.0f, lowest = 1.0f;
  for (int i = 0; i < 59; ++i) {
    s.Frames(1);
    highest = std::max(highest, t.localScale().x);
    lowest = std::min(lowest, t.localScale().x);
    // The punch has no z part, so z must not move at all.
    EXPECT_EQ(t.localScale().z, 1.0f);
  }
  EXPECT_NEAR(highest, 1.5f, 0.05f);  // the first swing reaches the punch (between samples)
  EXPECT_LT(lowest, 0.7f);            // and swings back past the start
  s.Frames(1);
  EXPECT_EQ(t.localScale(), (Vector3{1, 1, 1}));
}
