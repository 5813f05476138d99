#include <gtest/gtest.h>

#include <array>

#include "engine/core/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/die/AddRandomForce.h"
#include "game/die/DiceReader.h"

using namespace pb;

namespace {

// A die on a floor inside four walls, with its reader and thrower, and no board.
struct DieFixture {
  Harness h;
  DiceReader* reader = nullptr;
  AddRandomForce* thrower = nullptr;
  Rigidbody* body = nullptr;
  GameObject* target = nullptr;

  DieFixture() {
    SetDieExecutionOrder(h.runtime());
    h.Build("Tray", [&](Runtime& r) {
      auto wall = [&](Vector3 p, Vector3 size) {
        GameObject& w = r.CreateObject("wall");
        w.transform().SetPosition(p);
        w.AddComponent<BoxCollider>().size = size;
      };
      wall({0, -0.5f, 0}, {8, 1, 8});
      wall({4.5f, 2, 0}, {1, 5, 8});
      wall({-4.5f, 2, 0}, {1, 5, 8});
      wall({0, 2, 4.5f}, {8, 5, 1});
      wall({0, 2, -4.5f}, {8, 5, 1});
      target = &r.CreateObject("fling target");
      GameObject& die = r.CreateObject("die");
      die.tag = "die";
      die.transform().SetPosition({0, 0.5f, 0});
      die.AddComponent<BoxCollider>();
      body = &die.AddComponent<Rigidbody>();
      reader = &die.AddComponent<DiceReader>();
      thrower = &die.AddComponent<AddRandomForce>();
      thrower->rb = body;
      thrower->diceScript = reader;
      thrower->dieFlingPosition = target;
      thrower->yeetage = 250.0f;
      thrower->upForce = 350.0f;
      reader->boxScript = thrower;
    });
    h.Seconds(0.5f);
  }

  // Throws toward `aim` and returns the face read once the roll has ended.
  int Throw(Vector3 aim) {
    thrower->flingDieToPos(aim);
    bool ended = h.StepUntil([&] { return thrower->rerolled; }, 20.0f);
    EXPECT_TRUE(ended);
    int value = reader->GetValue();
    // Let the reader send it home and drop it back into the tray.
    h.StepUntil([&] { return !thrower->rerolled && !body->isKinematic(); }, 5.0f);
    h.Seconds(0.6f);
    return value;
  }
};

}  // namespace

TEST(DieReading, FaceUpFollowsOrientationWithEarlierTestsWinning) {
  DieFixture f;
  f.reader->SetEnabled(false);  // read poses, not physics
  struct Case {
    Vector3 euler;
    float threshold;
    int expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, 1.0f, 1},      // up
      {{180, 0, 0}, 1.0f, 6},    // down
      {{0, 0, 90}, 1.0f, 3},     // local right points up: "left"
      {{0, 0, -90}, 1.0f, 4},    // local left points up: "right"
      {{-90, 0, 0}, 1.0f, 2},    // front
      {{90, 0, 0}, 1.0f, 5},     // back
      {{0, 0, 45}, 1.0f, 1},     // leaning between up and left: up wins
      {{0, 37, 0}, 1.0f, 1},     // a turn about the vertical changes nothing
      {{0, 0, 45}, 0.5f, -1},    // too tilted for a strict threshold
  };
  for (const Case& c : cases) {
    f.body->SetKinematic(true);
    f.reader->transform().SetRotation(Quaternion::Euler(c.euler));
    f.reader->tiltThreshold = c.threshold;
    EXPECT_EQ(f.reader->GetValue(), c.expected) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
}

TEST(DieThrow, ARollEndsOnlyAfterTheDieRestsAndTheSettlingDelay) {
  DieFixture f;
  ASSERT_TRUE(f.thrower->waitingForClick);
  f.thrower->flingDieToPos({3, 0, 2});
  f.h.Frames(3);
  EXPECT_TRUE(f.h.Logged("force added to die"));
  EXPECT_TRUE(f.reader->isMoving);
  EXPECT_FALSE(f.thrower->waitingForClick);
  EXPECT_GT(f.body->velocity().magnitude(), 1.0f);
  ASSERT_TRUE(f.h.StepUntil([&] { return f.thrower->rerolled; }, 10.0f));
  EXPECT_GE(f.h->time().time(), 1.0f);  // never before the one-second delay
  EXPECT_TRUE(f.thrower->waitingForClick);
}

TEST(DieThrow, ForceOfOneThrowReturnsToTheSceneValue) {
  DieFixture f;
  f.thrower->flingDieToPos(f.reader->transform().position() + Vector3{0, 1, 0}, 1000.0f);
  EXPECT_EQ(f.thrower->yeetage, 1000.0f);
  f.h.Frames(3);
  EXPECT_EQ(f.thrower->yeetage, 250.0f);
  f.thrower->flingDieToPos({0, 0, 0}, 0.0f);  // no force given: the scene value stays
  EXPECT_EQ(f.thrower->yeetage, 250.0f);
}

TEST(DieThrow, ADieWithNoFaceUpIsFlungAgainWithoutATap) {
  DieFixture f;
  f.reader->tiltThreshold = 0.0f;  // no face can ever pass
  ASSERT_FALSE(f.reader->isMoving);
  f.h.Frames(3);
  EXPECT_TRUE(f.reader->isMoving);
  EXPECT_GT(f.body->velocity().magnitude() + f.body->angularVelocity().magnitude(), 0.5f);
}

TEST(DieThrow, EveryThrowIsReadAndTheDieComesBackToTheTray) {
  DieFixture f;
  std::array<int, 7> seen{};
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 0.9f;
    int v = f.Throw({3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a)});
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    seen[static_cast<size_t>(v)]++;
    EXPECT_LT(Vector3::Distance(f.reader->transform().position(), f.reader->startPosition), 4.0f);
  }
}

TEST(DieReading, ASpinThatStopsForAMomentDoesNotEndTheRoll) {
  DieFixture f;
  f.reader->SetMoving(true);  // as if thrown, while the die lies still
  f.h.Frames(10);             // fewer physics steps than the rest test asks for
  EXPECT_TRUE(f.reader->isMoving);
  f.body->SetAngularVelocity({0, 5, 0});  // a bounce sets it spinning again
  f.h.Frames(1);
  f.h.Seconds(0.2f);
  EXPECT_TRUE(f.reader->isMoving);
  ASSERT_TRUE(f.h.StepUntil([&] { return !f.reader->isMoving; }, 5.0f));
}
