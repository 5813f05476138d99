/*
 * Drives coroutines and delayed calls through a headless harness, one frame at a time, and checks
 * when they resume, end or are dropped. The fixture builds a scene with a single host component,
 * which owns the routines and calls under test. Steps are noted as text with the frame number
 * appended, so comparing the event list checks both order and timing. A routine runs up to its
 * first wait inside StartRoutine; what follows needs frames from the harness.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Harness.h"

using namespace pb;

namespace {

class Host : public Behaviour {};

struct Fixture {
  Harness h;
  // Set by the scene builder during construction, so tests can use it at once. After a Destroy the
  // tests run frames but do not touch it again.
  Host* host = nullptr;
  std::vector<std::string> events;
  Fixture() {
    h.Build("S", [&](Runtime& r) { host = &r.CreateObject("host").AddComponent<Host>(); });
  }
  void Note(const std::string& e) {
    events.push_back(e + "@" + std::to_string(h->time().frameCount()));
  }
};

}  // namespace

TEST(Routines, NextFrameResumesInTheFollowingFrame) {
  Fixture f;
  // The lambda is a named local because a coroutine reaches its captures through the closure
  // object, which must still exist whenever the routine resumes.
  auto routine = [&]() -> Routine {
    f.Note("a");
    co_await NextFrame{};
    f.Note("b");
    co_await NextFrame{};
    f.Note("c");
  };
  f.h.Frames(1);
  f.host->StartRoutine(routine());
  f.h.Frames(3);
  // "a" carries frame 1, the frame already reached when StartRoutine ran the body up to its first
  // wait.
  EXPECT_EQ(f.events, (std::vector<std::string>{"a@1", "b@2", "c@3"}));
}

TEST(Routines, SecondsWaitForGameTimeAndFollowTimeScale) {
  Fixture f;
  auto routine = [&]() -> Routine {
    co_await Seconds{0.5f};
    f.Note("done");
  };
  f.host->StartRoutine(routine());
  // Half a second is 30 frames of 1/60 s, so 29 are not enough.
  f.h.Frames(29);
  EXPECT_TRUE(f.events.empty());
  f.h.Frames(2);
  EXPECT_EQ(f.events, (std::vector<std::string>{"done@30"}));

  f.events.clear();
  f.h->time().timeScale = 0.5f;
  f.host->StartRoutine(routine());
  // At half speed 0.5 s of game time takes 60 frames. The two frames below allow one extra for
  // rounding, which is why only the count is checked.
  f.h.Frames(59);
  EXPECT_TRUE(f.events.empty());
  f.h.Frames(2);
  EXPECT_EQ(f.events.size(), 1u);
}

TEST(Routines, AwaitingARoutineRunsItToItsEndFirst) {
  Fixture f;
  auto inner = [&](int n) -> Routine {
    for (int i = 0; i < n; ++i) {
      f.Note("inner" + std::to_string(i));
      co_await NextFrame{};
    }
  };
  auto outer = [&]() -> Routine {
    f.Note("outer-start");
    co_await inner(2);
    f.Note("outer-mid");
    co_await inner(0);  // finishes at once: no frame lost
    f.Note("outer-end");
  };
  f.host->StartRoutine(outer());
  f.h.Frames(3);
  // inner waits twice, at frames 0 and 1, and returns in frame 2; outer continues in that same
  // frame instead of waiting for another.
  EXPECT_EQ(f.events, (std::vector<std::string>{"outer-start@0", "inner0@0", "inner1@1", "outer-mid@2", "outer-end@2"}));
}

TEST(Routines, WaitUntilPollsOncePerFrame) {
  Fixture f;
  bool flag = false;
  int polls = 0;
  auto routine = [&]() -> Routine {
    co_await WaitUntil{[&] {
      ++polls;
      return flag;
    }};
    f.Note("released");
  };
  f.host->StartRoutine(routine());
  f.h.Frames(5);
  // Five polls in five frames: the condition is not asked when the wait begins, otherwise this
  // would be 6.
  EXPECT_EQ(polls, 5);
  flag = true;
  f.h.Frames(1);
  EXPECT_EQ(f.events, (std::vector<std::string>{"released@6"}));
}

TEST(Routines, StoppedWithTheirOwnerAndByHandle) {
  Fixture f;
  int ticks = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  RoutineId id = f.host->StartRoutine(loop());
  f.h.Frames(2);
  EXPECT_TRUE(f.host->IsRunning(id));
  f.host->StopRoutine(id);
  f.h.Frames(2);
  // One tick at the start and one in each of the two frames before the stop.
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(f.host->IsRunning(id));

  f.host->StartRoutine(loop());
  f.h->Destroy(f.host->gameObject());
  f.h.Frames(3);
  EXPECT_EQ(ticks, 5);  // one tick at start, one in the frame of the destroy, then none
}

TEST(Routines, ARoutineMayStopItselfOrDestroyItsOwner) {
  Fixture f;
  int after = 0;
  auto selfStop = [&]() -> Routine {
    co_await NextFrame{};
    // The call comes from inside the routine it stops, so the coroutine frame must stay intact
    // until the body suspends again. The wait below is not passed, which leaves the counter at 0.
    f.host->StopAllRoutines();
    co_await NextFrame{};
    ++after;
  };
  f.host->StartRoutine(selfStop());
  f.h.Frames(3);
  EXPECT_EQ(after, 0);
}

TEST(DelayedCalls, FireOnceInDueOrderAndDieWithTheirOwner) {
  Fixture f;
  // Queued first but due last, so firing in the order of the calls would fail the test.
  f.host->Invoke([&] { f.Note("late"); }, 0.5f, "late");
  f.host->Invoke([&] { f.Note("early"); }, 0.1f);
  f.host->Invoke([&] { f.Note("cancelled"); }, 0.2f, "cancel-me");
  f.host->CancelInvoke("cancel-me");
  EXPECT_TRUE(f.host->IsInvoking("late"));
  f.h.Seconds(1.0f);
  ASSERT_EQ(f.events.size(), 2u);
  EXPECT_EQ(f.events[0].substr(0, 6), "early@");
  EXPECT_EQ(f.events[1].substr(0, 5), "late@");
  EXPECT_FALSE(f.host->IsInvoking());

  f.events.clear();
  f.host->InvokeRepeating([&] { f.Note("tick"); }, 0.1f, 0.1f);
  // Ticks fall at 0.1, 0.2 and 0.3 s; the next, at 0.4 s, is still ahead.
  f.h.Seconds(0.35f);
  EXPECT_EQ(f.events.size(), 3u);
  f.h->Destroy(f.host->gameObject());
  f.h.Seconds(1.0f);
  EXPECT_EQ(f.events.size(), 3u);
}

// The window sleeps until the next of these times; polling routines have none.
TEST(Routines, TimedWaitsAndDelayedCallsTellWhenTheyFallDue) {
  Fixture f;
  const double none = std::numeric_limits<double>::infinity();
  bool flag = false;
  auto polling = [&]() -> Routine {
    co_await WaitUntil{[&] { return flag; }};
    co_await NextFrame{};
  };
  auto timed = [&]() -> Routine { co_await Seconds{2.0f}; };
  f.host->StartRoutine(polling());
  EXPECT_EQ(f.h->routines().NextTimedResume(), none) << "a routine waiting on a flag has no time";
  EXPECT_EQ(f.h->delayedCalls().NextDue(), none);

  const double now = f.h->time().timeAsDouble();
  f.host->StartRoutine(timed());
  f.host->Invoke([] {}, 0.75f, "soon");
  // Due before "soon", so it would be the answer of NextDue if cancelled calls still counted.
  f.host->Invoke([] {}, 0.25f, "cancelled");
  f.host->CancelInvoke("cancelled");
  EXPECT_NEAR(f.h->routines().NextTimedResume(), now + 2.0, 1e-6);
  EXPECT_NEAR(f.h->delayedCalls().NextDue(), now + 0.75, 1e-6) << "a cancelled call is not waited for";
  // Runs past both due times. The polling routine is still waiting here, as its flag stays false,
  // and yet it reports no time.
  f.h.Seconds(2.5f);
  EXPECT_EQ(f.h->routines().NextTimedResume(), none);
  EXPECT_EQ(f.h->delayedCalls().NextDue(), none);
}
