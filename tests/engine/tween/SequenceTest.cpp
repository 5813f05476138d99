/*
 * Plays tween sequences frame by frame in a test scene and checks where the object stands and
 * which callbacks ran on which frame. Each test builds a fresh timeline with a fixed frame length,
 * so times turn into frame numbers: at 60 frames a second, 1.25 s is frame 75. The journal keeps
 * the callbacks in the order they ran, which lets one comparison catch a callback that is missing,
 * repeated, late or out of order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestScene.h"

using namespace pb;
using pb::test::TweenScene;

namespace {

// One object moved by a sequence; callbacks write "<name>@<frame>" into the journal.
struct Timeline {
  // The transform reference is taken from the scene, so the scene must be declared before it;
  // members are initialized in the order of declaration.
  explicit Timeline(float frameSeconds) : scene(frameSeconds), t(scene.Object().transform()) {}
  // The callback holds a pointer to this timeline and reads the frame count when it runs, not when
  // it is made. The timeline must therefore stay where it is for as long as a tween may call back.
  std::function<void()> Note(const std::string& name) {
    return [this, name] { journal.push_back(name + "@" + std::to_string(scene.runtime().time().frameCount())); };
  }
  TweenScene scene;
  Transform& t;
  std::vector<std::string> journal;
};

// 0.5 s prepended, then:  0..1 x to 1, joined 0..0.5 y to 1, 0.25..0.75 z to 1 (inserted),
// 1..1.5 empty, callback at 0.75 (inserted), 1.5..2.5 x to 3 (starting from where the first
// move left it), callback at 2.5. Total 3 s.
Sequence Build(Timeline& tl) {
  Runtime& r = tl.scene.runtime();
  // The inserted times count from the timeline as it stands at that call, and the later prepend
  // shifts them all. The callback at 0.75 s thus runs at 1.25 s, frame 75, and the second move
  // starts at 2 s, frame 120.
  return Tweens::Sequence(r)
      .Append(DOMoveX(tl.t, 1, 1).SetEase(Ease::Linear))
      .Join(DOMoveY(tl.t, 1, 0.5f).SetEase(Ease::Linear))
      .Insert(0.25f, DOMoveZ(tl.t, 1, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .InsertCallback(0.75f, tl.Note("inserted"))
      .Append(DOMoveX(tl.t, 3, 1).SetEase(Ease::Linear).OnStart(tl.Note("second move starts")))
      .AppendCallback(tl.Note("appended"))
      .PrependInterval(0.5f)
      .OnComplete(tl.Note("complete"));
}

}  // namespace

TEST(Sequence, PlacesAppendJoinInsertIntervalsAndCallbacksOnOneTimeline) {
  Timeline tl(1.0f / 60.0f);
  Sequence seq = Build(tl);
  EXPECT_EQ(seq.Duration(), 3.0f);
  struct Sample {
    int frame;
    Vector3 position;
  };
  const Sample samples[] = {
      {30, {0, 0, 0}},        // still in the prepended interval
      {60, {0.5f, 1, 0.5f}},  // 0.5 s into the moves: y done, z half-way
      {90, {1, 1, 1}},        // first move done
      {120, {1, 1, 1}},       // the interval
      {150, {2, 1, 1}},       // half-way through the second move, which started from x = 1
      {180, {3, 1, 1}},
  };
  for (const Sample& s : samples) {
    // Frames takes a number of frames to advance, so those already played are subtracted: the
    // sample at 90 plays 30 more after the one at 60.
    tl.scene.Frames(s.frame - static_cast<int>(tl.scene.runtime().time().frameCount()));
    SCOPED_TRACE(testing::Message() << "frame " << s.frame);
    EXPECT_NEAR(tl.t.position().x, s.position.x, 1e-4f);
    EXPECT_NEAR(tl.t.position().y, s.position.y, 1e-4f);
    EXPECT_NEAR(tl.t.position().z, s.position.z, 1e-4f);
  }
  // The last callback and the completion fall on the same frame, and the callback comes first.
  EXPECT_EQ(tl.journal,
            (std::vector<std::string>{"inserted@75", "second move starts@120", "appended@180", "complete@180"}));
  // Half a second past the end nothing may run again, and the finished sequence must no longer
  // count as active.
  tl.scene.Frames(30);
  EXPECT_EQ(tl.journal.size(), 4u);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(tl.scene.tweens().ActiveCount(), 0);
}

TEST(Sequence, LongFramesLoseNoTimeAndPassEachCallbackOnce) {
  Timeline tl(0.3f);  // frames of 0.3 s cross several items at once
  Build(tl);
  // At 0.4 s into the moves x is at 0.4, and y, which takes only 0.5 s, is at 0.4 / 0.5 = 0.8.
  tl.scene.Frames(3);  // 0.9 s: 0.4 s into the moves
  EXPECT_NEAR(tl.t.position().x, 0.4f, 1e-4f);
  EXPECT_NEAR(tl.t.position().y, 0.8f, 1e-4f);
  // The second move began at 2.0 s, in the middle of this frame. The 0.1 s left over must count: x
  // goes from 1 to 3 in 1 s, so it stands at 1.2 and not at 1.
  tl.scene.Frames(4);  // 2.1 s: 0.1 s into the second move
  EXPECT_NEAR(tl.t.position().x, 1.2f, 1e-4f);
  tl.scene.Frames(3);  // 3.0 s
  EXPECT_EQ(tl.t.position(), (Vector3{3, 1, 1}));
  // A callback is noted on the first frame that reaches its time: 1.25 s lies between frame 4 (1.2
  // s) and frame 5 (1.5 s).
  EXPECT_EQ(tl.journal,
            (std::vector<std::string>{"inserted@5", "second move starts@7", "appended@10", "complete@10"}));
}

// On the way back a callback is passed again, so "middle" runs at 60 and at 180. The "end"
// callback sits on the turning point and runs once there under Yoyo, but once a cycle under
// Restart. Frame 150 is 0.5 s into the second cycle: x is 2 - 0.5 = 1.5 going back, or 0.5 after a
// rewind.
TEST(Sequence, YoyoPlaysTheTimelineBackAndRestartRewindsIt) {
  struct Case {
    LoopType type;
    int frame;
    float x;
    std::vector<std::string> journal;
  };
  // Two moves of x (0 to 1, then 1 to 2, 1 s each), a callback at 1 s and one at the end;
  // two cycles.
  const Case cases[] = {
      {LoopType::Yoyo, 150, 1.5f, {"middle@60", "end@120"}},
      {LoopType::Yoyo, 180, 1.0f, {"middle@60", "end@120", "middle@180"}},
      {LoopType::Yoyo, 240, 0.0f, {"middle@60", "end@120", "middle@180", "complete@240"}},
      {LoopType::Restart, 150, 0.5f, {"middle@60", "end@120"}},
      {LoopType::Restart, 240, 2.0f, {"middle@60", "end@120", "middle@180", "end@240", "complete@240"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << " frame " << c.frame);
    // A new timeline for each case, so neither position nor journal carries over.
    Timeline tl(1.0f / 60.0f);
    Tweens::Sequence(tl.scene.runtime())
        .Append(DOMoveX(tl.t, 1, 1).SetEase(Ease::Linear))
        .AppendCallback(tl.Note("middle"))
        .Append(DOMoveX(tl.t, 2, 1).SetEase(Ease::Linear))
        .AppendCallback(tl.Note("end"))
        .SetLoops(2, c.type)
        .OnComplete(tl.Note("complete"));
    tl.scene.Frames(c.frame);
    EXPECT_NEAR(tl.t.position().x, c.x, 1e-4f);
    EXPECT_EQ(tl.journal, c.journal);
  }
}

// The sequence's own ease is applied to its total time before the parts see it. Half-way, InQuad
// gives 0.25, and a quarter of 2 s is 0.5 s, where the first linear move has x at 0.5.
TEST(Sequence, EaseBendsTheWholeTimeline) {
  Timeline tl(1.0f / 60.0f);
  Tweens::Sequence(tl.scene.runtime())
      .Append(DOMoveX(tl.t, 1, 1).SetEase(Ease::Linear))
      .Append(DOMoveX(tl.t, 2, 1).SetEase(Ease::Linear))
      .SetEase(Ease::InQuad);
  tl.scene.Frames(60);  // half the time, a quarter of the timeline
  EXPECT_NEAR(tl.t.position().x, 0.5f, 1e-4f);
  tl.scene.Frames(60);
  EXPECT_EQ(tl.t.position().x, 2.0f);
}

TEST(Sequence, PartOnADestroyedTargetStopsAndTheRestPlaysOn) {
  Timeline tl(1.0f / 60.0f);
  GameObject& doomed = tl.scene.Object("doomed");
  // Its completion note must never show up in the journal, because the target is destroyed
  // half-way through.
  Tween doomedMove = DOMoveX(doomed.transform(), 5, 1).OnComplete(tl.Note("doomed complete"));
  Tweens::Sequence(tl.scene.runtime())
      .Append(doomedMove)
      .Join(DOMoveX(tl.t, 1, 1))
      .OnComplete(tl.Note("complete"));
  tl.scene.Frames(30);
  tl.scene.runtime().Destroy(doomed);
  // Runs past the end at frame 60. The sequence still completes on time, as the lost part doesn't
  // hold up the other.
  tl.scene.Frames(40);
  EXPECT_EQ(tl.t.position().x, 1.0f);
  EXPECT_EQ(tl.journal, (std::vector<std::string>{"complete@60"}));
}

TEST(Sequence, KillFromItsOwnCallbackStopsEverythingAfterIt) {
  Timeline tl(1.0f / 60.0f);
  // Declared before it is built because the callback refers to it by reference: by the time the
  // callback runs, the variable holds the finished sequence.
  Sequence seq;
  seq = Tweens::Sequence(tl.scene.runtime())
            .Append(DOMoveX(tl.t, 1, 1).SetEase(Ease::Linear))
            .InsertCallback(0.5f, [&] {
              tl.journal.push_back("killing");
              seq.Kill();
            })
            .InsertCallback(0.5f, tl.Note("after kill"))
            .OnComplete(tl.Note("complete"));
  tl.scene.Frames(30);
  // Taken on the frame of the kill. The object stays where it was then, neither finishing the move
  // nor going back.
  float x = tl.t.position().x;
  tl.scene.Frames(60);
  EXPECT_EQ(tl.t.position().x, x);
  EXPECT_EQ(tl.journal, (std::vector<std::string>{"killing"}));
  EXPECT_EQ(tl.scene.tweens().ActiveCount(), 0);
}

TEST(Sequence, RefusesItemsOnceStartedAndTweensThatAreAlreadyNested) {
  Timeline tl(1.0f / 60.0f);
  Runtime& r = tl.scene.runtime();
  Tween move = DOMoveX(tl.t, 1, 1);
  Sequence a = Tweens::Sequence(r).Append(move);
  // The tween already belongs to the first sequence, so this one takes nothing in and stays empty,
  // with a duration of 0.
  Sequence b = Tweens::Sequence(r).Append(move);
  EXPECT_EQ(b.Duration(), 0.0f);
  move.Kill();  // inside a sequence: ignored
  EXPECT_TRUE(move.IsActive());
  // One frame is enough to start the sequence; from then on its items are fixed, and a late append
  // changes nothing but the log.
  tl.scene.Frames(1);
  a.AppendInterval(5);
  EXPECT_EQ(a.Duration(), 1.0f);
  EXPECT_TRUE(tl.scene.harness.Logged("tween sequence: AppendInterval ignored, the sequence has already started"));
}

// The inner sequence fills 0.5 s to 1.5 s of its parent, so one cycle is 90 frames and the way
// back runs from 90 to 180. Going back, the inner part is played first and reaches its start at
// frame 150; the interval takes the remaining 30 frames.
TEST(Sequence, NestedSequencePlaysOnItsParentsClockBothWays) {
  Timeline tl(1.0f / 60.0f);
  Runtime& r = tl.scene.runtime();
  Sequence inner = Tweens::Sequence(r)
                       .AppendCallback(tl.Note("inner start"))
                       .Append(DOMoveX(tl.t, 1, 1).SetEase(Ease::Linear))
                       .AppendCallback(tl.Note("inner end"));
  Tweens::Sequence(r)
      .AppendInterval(0.5f)
      .Append(inner)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(tl.Note("complete"));
  tl.scene.Frames(60);
  EXPECT_NEAR(tl.t.position().x, 0.5f, 1e-4f);
  // Frame 105 is 15 frames after the turn, so the inner move has gone back from 1 to 0.75.
  tl.scene.Frames(45);  // 0.25 s into the way back
  EXPECT_NEAR(tl.t.position().x, 0.75f, 1e-4f);
  tl.scene.Frames(75);
  EXPECT_EQ(tl.t.position().x, 0.0f);
  // "inner end" lies on the turning point and is noted once, while "inner start" is passed in both
  // directions.
  EXPECT_EQ(tl.journal, (std::vector<std::string>{"inner start@30", "inner end@90", "inner start@150", "complete@180"}));
}
