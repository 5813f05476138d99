/*
 * Plays a one-second effect clip on a panel and checks when its event clears the flag that marks a
 * landing's logic as running. The scene raises that flag by hand, then each test triggers the clip
 * or calls the reporter directly and looks at the flag shortly before and after the expected
 * moment.
 */
#include <gtest/gtest.h>

#include "content/scenes/EffectAnimations.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Harness.h"
#include "game/board/PseudoTurnManager.h"
#include "game/props/TileExecutionAnimations.h"

namespace {

// An effect panel whose "popup" clip reports the end of the landing's logic, as the pirate
// dad's panel does: at once at 0.5 s, or (delayed) 1.5 s after its event at 0.5 s.
struct EffectScene {
  pb::Harness h;
  PseudoTurnManager* turns = nullptr;
  pb::Animator* animator = nullptr;
  TileExecutionAnimations* reporter = nullptr;

  // With wired false the sequencer still exists, so its flag can be read, but the reporter has no
  // link to it.
  explicit EffectScene(bool delayed, bool wired = true) {
    h.Build("Effect", [&](pb::Runtime& r) {
      turns = &r.CreateObject("Turns").AddComponent<PseudoTurnManager>();
      auto& panel = r.CreateObject("Panel");
      auto clip = pb::AnimationClip::Make("popup", 1.0f);
      pb::AnimationEvent report;
      report.time = 0.5f;
      report.functionName = delayed ? TileExecutionAnimations::kDelayedReportEvent
                                    : TileExecutionAnimations::kReportEvent;
      // The delay travels in the event. Both variants carry it, but only the delayed one waits for
      // it: 0.5 + 1.5 = 2.0 s.
      report.floatParameter = 1.5f;
      clip->AddEvent(report);
      animator = &panel.AddComponent<pb::Animator>();
      animator->controller = EffectAnimations::Triggered("Panel", "popup", "Popup", clip);
      reporter = &panel.AddComponent<TileExecutionAnimations>();
      if (wired) reporter->pseudoTurnManager = turns;
    });
    h.Frames(1);
    turns->tileLogicIsBeingExecuted = true;
  }
  bool LogicRunning() const { return turns->tileLogicIsBeingExecuted; }
};

TEST(TileExecutionAnimations, TheClipsReportEndsTheLogicPhaseAtItsEvent) {
  EffectScene s(false);
  s.h.Seconds(1.0f);
  EXPECT_TRUE(s.LogicRunning()) << "nothing ends the phase before the effect plays";
  s.animator->SetTrigger("popup");
  s.h.Seconds(0.4f);
  EXPECT_TRUE(s.LogicRunning());
  s.h.Seconds(0.2f);
  EXPECT_FALSE(s.LogicRunning());
}

// Looks at 1.9 s and 2.1 s, either side of the 2.0 s at which the report is due.
TEST(TileExecutionAnimations, ADelayedReportEndsTheLogicPhaseItsSecondsLater) {
  EffectScene s(true);
  s.animator->SetTrigger("popup");
  s.h.Seconds(1.9f);
  EXPECT_TRUE(s.LogicRunning());
  s.h.Seconds(0.2f);
  EXPECT_FALSE(s.LogicRunning());
}

TEST(TileExecutionAnimations, ADelayedReportDiesWithTheEffect) {
  EffectScene s(true);
  s.animator->SetTrigger("popup");
  // Past the event at 0.5 s, so the delay is already running when the panel is destroyed.
  s.h.Seconds(0.6f);
  s.h->Destroy(s.reporter->gameObject());
  s.h.Seconds(3.0f);
  EXPECT_TRUE(s.LogicRunning());
}

TEST(TileExecutionAnimations, AReportWithNoTurnSequencerIsLoggedAndDropped) {
  EffectScene s(false, false);
  s.reporter->TileLogicComplete();
  s.reporter->DelayTileLogicComplete(0.1f);
  // Outlasts the 0.1 s delay, so both the direct and the delayed report have had their chance to
  // end the phase.
  s.h.Seconds(0.5f);
  EXPECT_TRUE(s.LogicRunning());
  EXPECT_TRUE(s.h.Logged("A tile effect on Panel reported its end, but no turn sequencer listens"));
}

}  // namespace
