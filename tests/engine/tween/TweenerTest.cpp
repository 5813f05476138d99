/*
 * Checks the life of a tween from creation through delay, play, loops and callbacks to its end, by
 * stepping a scene a known number of frames and reading the tweened value, the count of setter
 * calls and the callback counts. Times are turned into frames at 1/60 s unless a scene is made
 * with another step. The manager's active count and the handle's own state show whether a tween is
 * gone, which the value alone cannot tell. Frame counts are chosen to land on or around a
 * boundary, so changing a duration or delay means recounting them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestScene.h"

using namespace pb;
using pb::test::TweenScene;

namespace {

// A float the tests tween, counting the setter calls.
struct Value {
  // The tween's getter and setter hold a pointer to this struct, so it must not be moved or copied
  // elsewhere while its tween can still run.
  float v = 0.0f;
  // Tells a tween that has not moved from one that has written the same number again.
  int sets = 0;
  Tween To(Runtime& r, float end, float duration, const pb::Object* target = nullptr) {
    return Tweens::To<float>(r, target, [this] { return v; }, [this](float x) { v = x; ++sets; }, end, duration);
  }
};

}  // namespace

TEST(Tweener, OneSecondAtSixtyFramesEndsExactlyOnTheSixtiethFrame) {
  TweenScene s;
  Value value;
  int completions = 0;
  Tween t = value.To(s.runtime(), 5.0f, 1.0f).OnComplete([&] { ++completions; });
  EXPECT_EQ(t.Duration(), 1.0f);
  // One frame short of the end, to catch a tween that finishes early through rounding of the
  // added-up frame times.
  s.Frames(59);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_LT(value.v, 5.0f);
  s.Frames(1);
  EXPECT_EQ(value.v, 5.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  // Further frames must not report the completion again.
  s.Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(s.tweens().ActiveCount(), 0);
  // A gone tween's handle ignores everything.
  t.SetEase(Ease::Linear).SetDelay(1).Play().Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.Duration(), 0.0f);
}

TEST(Tweener, TakesItsStartValueWhenItStartsPlayingNotWhenMade) {
  TweenScene s;
  Value value;
  int starts = 0;
  // The delay takes 30 frames and the tween itself 60, so it ends on frame 90.
  value.To(s.runtime(), 20.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
  s.Frames(15);  // 0.25 s: still waiting
  EXPECT_EQ(value.sets, 0);
  EXPECT_EQ(starts, 0);
  value.v = 10.0f;  // changed by someone else before the tween starts
  s.Frames(45);     // 1.0 s: half-way through the tween
  EXPECT_EQ(starts, 1);
  // Frame 60 is 30 frames into the tween: half-way from 10 to 20 is 15. A start value taken at
  // creation would give 10 here.
  EXPECT_NEAR(value.v, 15.0f, 1e-4f);
  s.Frames(30);
  EXPECT_EQ(value.v, 20.0f);
}

TEST(Tweener, RelativeEndIsAnOffsetFromTheStartValue) {
  TweenScene s;
  Value value;
  value.v = 3.0f;
  // The delay lasts 15 frames, so the change to 10 after 5 frames still counts as the start and
  // the end becomes 10 + 2 = 12. Reading the start at creation would give 3 + 2 = 5.
  value.To(s.runtime(), 2.0f, 0.5f).SetRelative().SetDelay(0.25f);
  s.Frames(5);
  value.v = 10.0f;
  s.Frames(60);
  EXPECT_EQ(value.v, 12.0f);
}

TEST(Tweener, LoopsRestartYoyoAndIncrementFromTheirCycleStart) {
  struct Case {
    LoopType type;
    Ease ease;
    int frame;  // at 60 frames a second; tween from 0 to 1 over 1 s, three cycles
    float expected;
  };
  // A frame on a cycle boundary shows the end of the cycle just finished, not the start of the
  // next: Restart at frame 60 gives 1, not 0. Yoyo at frame 75 is a quarter into the way back, 1 -
  // 0.25 = 0.75. Incremental at frame 90 has one whole cycle behind it and half of the second,
  // 1.5.
  const Case cases[] = {
      {LoopType::Restart, Ease::Linear, 30, 0.5f},   {LoopType::Restart, Ease::Linear, 60, 1.0f},
      {LoopType::Restart, Ease::Linear, 75, 0.25f},  {LoopType::Restart, Ease::Linear, 180, 1.0f},
      {LoopType::Yoyo, Ease::Linear, 60, 1.0f},      {LoopType::Yoyo, Ease::Linear, 75, 0.75f},
      {LoopType::Yoyo, Ease::Linear, 120, 0.0f},     {LoopType::Yoyo, Ease::Linear, 150, 0.5f},
      {LoopType::Yoyo, Ease::Linear, 180, 1.0f},
      // The way back mirrors the way out in time: OutQuad(0.75) a quarter into the way back.
      {LoopType::Yoyo, Ease::OutQuad, 75, 0.9375f},
      {LoopType::Incremental, Ease::Linear, 90, 1.5f}, {LoopType::Incremental, Ease::Linear, 180, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << " frame " << c.frame);
    TweenScene s;
    Value value;
    int steps = 0, completions = 0;
    value.To(s.runtime(), 1.0f, 1.0f)
        .SetEase(c.ease)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    s.Frames(c.frame);
    EXPECT_NEAR(value.v, c.expected, 1e-4f);
    // Integer division counts the finished cycles, including one that ends on this very frame: 75
    // / 60 = 1 and 180 / 60 = 3.
    EXPECT_EQ(steps, c.frame / 60);
    EXPECT_EQ(completions, c.frame >= 180 ? 1 : 0);
  }
}

TEST(Tweener, LongFrameHandsItsLeftoverToTheNextCycles) {
  // Frames of a quarter second are longer than a whole 0.1 s cycle, so several cycles must fit
  // into one step.
  TweenScene s(0.25f);
  Value value;
  int steps = 0, completions = 0;
  value.To(s.runtime(), 1.0f, 0.1f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completions; });
  s.Frames(1);  // 0.25 s covers both 0.1 s cycles
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completions, 1);
  // The second Yoyo cycle runs backwards, so the tween rests on its start value.
  EXPECT_EQ(value.v, 0.0f);

  Value endless;
  Tween forever = endless.To(s.runtime(), 1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  s.Frames(1);  // 0.25 s = two cycles and a half
  // Two cycles use 0.2 s, and the remaining 0.05 s is half of the third.
  EXPECT_NEAR(endless.v, 0.5f, 1e-4f);
  EXPECT_EQ(forever.CompletedLoops(), 2);
  EXPECT_TRUE(std::isinf(forever.Duration()));
}

TEST(Tweener, OnATargetDestroyedMidwayEndsSilently) {
  TweenScene s;
  GameObject& owner = s.Object("owner");
  GameObject& other = s.Object("other");
  Value onObject, onComponent, unrelated;
  int completions = 0;
  Tween a = onObject.To(s.runtime(), 1.0f, 1.0f, &owner).OnComplete([&] { ++completions; });
  // The target is a component here, and destroying the object that owns it must end the tween as
  // well.
  onComponent.To(s.runtime(), 1.0f, 1.0f, &owner.transform()).OnComplete([&] { ++completions; });
  unrelated.To(s.runtime(), 1.0f, 1.0f, &other).OnComplete([&] { ++completions; });
  s.Frames(20);
  s.runtime().Destroy(owner);
  // Sampled straight after the call to Destroy, so the checks below allow no setter call from here
  // on, although both tweens had 40 frames left.
  int setsAtDestroy = onObject.sets;
  int componentSetsAtDestroy = onComponent.sets;
  s.Frames(60);
  EXPECT_EQ(onObject.sets, setsAtDestroy);
  EXPECT_EQ(onComponent.sets, componentSetsAtDestroy);
  EXPECT_EQ(completions, 1);  // only the tween on the other object
  EXPECT_EQ(unrelated.v, 1.0f);
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(s.tweens().ActiveCount(), 0);
}

TEST(Tweener, CallbacksMayKillAndMakeTweensIncludingTheirOwn) {
  TweenScene s;
  Value a, b, c, self;
  std::vector<std::string> journal;
  Tween tb = b.To(s.runtime(), 1.0f, 2.0f).OnComplete([&] { journal.push_back("b complete"); });
  // Declared out here because the callback of the first tween fills it and the checks after the
  // frames read it.
  Tween tc;
  a.To(s.runtime(), 1.0f, 0.5f).OnComplete([&] {
    journal.push_back("a complete");
    // Kills another tween from inside a callback, while the frame's tweens are being worked
    // through. That one had 1.5 s left, so its completion must never reach the journal.
    tb.Kill();
    tc = c.To(s.runtime(), 1.0f, 0.5f).OnComplete([&] { journal.push_back("c complete"); });
  });
  // Declared before it is assigned so that the update callback can refer to the handle of its own
  // tween.
  Tween tself;
  tself = self.To(s.runtime(), 1.0f, 1.0f).OnUpdate([&] {
    // The third update is the last: sets stays at 3 and the completion callback is not called.
    if (self.sets == 3) tself.Kill();
  }).OnComplete([&] { journal.push_back("self complete"); });

  s.Frames(30);
  EXPECT_EQ(journal, (std::vector<std::string>{"a complete"}));
  EXPECT_EQ(self.sets, 3);
  EXPECT_FALSE(tb.IsActive());
  // Made during the tween phase: it first moves in the next frame.
  EXPECT_EQ(c.sets, 0);
  EXPECT_EQ(tc.Elapsed(), 0.0f);
  s.Frames(1);
  EXPECT_NEAR(tc.Elapsed(), 1.0f / 60.0f, 1e-6f);
  // 61 frames since the new tween was made, well over the 30 it needs.
  s.Frames(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"a complete", "c complete"}));
  EXPECT_EQ(s.tweens().ActiveCount(), 0);
}

TEST(Tweener, KillCompletePauseAndKillByTarget) {
  TweenScene s;
  GameObject& owner = s.Object();
  GameObject& other = s.Object("other");
  Transform& t = owner.transform();
  int completions = 0;
  Tween move = DOMove(t, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Tween scale = DOScale(t, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  Tween spare = DOScale(other.transform(), 3.0f, 1.0f);
  s.Frames(10);
  move.Pause();
  Vector3 paused = t.position();
  s.Frames(10);
  // Ten frames pass without movement, yet the tween stays active: paused is not the same as gone.
  EXPECT_EQ(t.position(), paused);
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_TRUE(move.IsActive());
  move.Play();
  s.Frames(1);
  EXPECT_NE(t.position(), paused);

  scale.Complete();  // jumps to its end and reports completion
  EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(completions, 1);

  // Returns how many tweens it ended. The scale has already completed and the spare belongs to
  // another object, which leaves one.
  EXPECT_EQ(DOKill(owner), 1);  // the move, found through the object of its transform
  s.Frames(60);
  // Killing stops the move without reporting completion, so the count still stems from the scale
  // alone.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(other.transform().localScale(), (Vector3{3, 3, 3}));
  EXPECT_FALSE(spare.IsActive());
}

TEST(Tweener, RotationsTurnTheShortWayUnlessEulerIsAsked) {
  TweenScene s;
  Transform& shortWay = s.Object("short").transform();
  Transform& spin = s.Object("spin").transform();
  shortWay.SetEulerAngles({0, 350, 0});
  // From 350 to 10 degrees the short way is 20 degrees through 0, so half-way is the identity. The
  // long way would be at 180 there.
  DORotate(shortWay, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  // As an orientation 720 degrees equals no turn at all, so only tweening the angles themselves
  // makes it spin. A quarter of the time gives 180 degrees.
  DORotate(spin, {0, 720, 0}, 1.0f, RotateMode::Euler).SetEase(Ease::Linear);
  s.Frames(15);
  EXPECT_NEAR(Quaternion::Angle(spin.rotation(), Quaternion::Euler(0, 180, 0)), 0.0f, 0.05f);
  s.Frames(15);
  EXPECT_NEAR(Quaternion::Angle(shortWay.rotation(), Quaternion::identity()), 0.0f, 0.05f);
  s.Frames(30);
  EXPECT_NEAR(Quaternion::Angle(shortWay.rotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(spin.rotation(), Quaternion::identity()), 0.0f, 0.05f);
}

TEST(Tweener, TwoRuntimesTweenIndependently) {
  TweenScene first, second;
  Value a, b;
  a.To(first.runtime(), 1.0f, 1.0f);
  b.To(second.runtime(), 1.0f, 1.0f);
  first.Frames(60);
  EXPECT_EQ(a.v, 1.0f);
  // Counts setter calls because the second runtime was never stepped and must not have touched its
  // value.
  EXPECT_EQ(b.sets, 0);
}

// An idle window keeps stepping for these, also through a delay in which nothing moves.
TEST(Tweener, OnlyTweensThatEndByThemselvesCountAsFinishing) {
  TweenScene s;
  Value value;
  EXPECT_FALSE(s.tweens().AnyFinishing());
  Tween forever = value.To(s.runtime(), 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  EXPECT_FALSE(s.tweens().AnyFinishing()) << "an endless loop is ambient motion";
  Value other;
  // Delay and duration make 2.5 s, or 150 frames, so the 160 frames below outlast it.
  Tween delayed = other.To(s.runtime(), 1.0f, 0.5f).SetDelay(2.0f);
  EXPECT_TRUE(s.tweens().AnyFinishing()) << "a delayed tween will end";
  delayed.Pause();
  EXPECT_FALSE(s.tweens().AnyFinishing()) << "a paused tween waits for whoever paused it";
  delayed.Play();
  s.Frames(160);
  // The endless tween is still running here, so the answer must come from the kind of tween and
  // not from whether one is active.
  EXPECT_FALSE(s.tweens().AnyFinishing());
  forever.Kill();
}
