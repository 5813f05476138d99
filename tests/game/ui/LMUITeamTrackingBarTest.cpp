/*
 * Checks that the tracking bar turns a step count into evenly spaced stops across its frame and
 * slides a team's bar to them. SetupTeamTackingBar must run first, since it makes the stops that
 * UpdateBar moves to.
 */
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LMUITeamTrackingBar.h"
#include "game/ui/LMUITeamTrackingBarTeamBar.h"

namespace {

// A 600-unit frame whose humans' bar the scene forgot.
struct OneBarScene {
  pb::Harness h;
  LMUITeamTrackingBar* bar = nullptr;
  LMUITeamTrackingBarTeamBar* mermaids = nullptr;

  OneBarScene() {
    h.Build("Bar", [&](pb::Runtime& r) {
      auto& canvas = pb::RectTransform::Create(r, "Canvas", nullptr);
      canvas.gameObject().AddComponent<pb::Canvas>();
      auto& frame = pb::RectTransform::Create(r, "Frame", &canvas.transform());
      frame.SetSizeDelta({600, 40});
      bar = &frame.gameObject().AddComponent<LMUITeamTrackingBar>();
      bar->lengthOfAnimation = 0.2f;
      auto& rect = pb::RectTransform::Create(r, "Mermaids", &frame.transform());
      mermaids = &rect.gameObject().AddComponent<LMUITeamTrackingBarTeamBar>();
      mermaids->positionOffset = {0, 5};
      bar->team1Bar = mermaids;
    });
    h.Frames(1);
  }
  float X() const { return mermaids->rectTransform->anchoredPosition().x; }
};

TEST(LMUITeamTrackingBar, AMissingBarIsReportedAndTheOtherStillMoves) {
  OneBarScene s;
  s.bar->SetupTeamTackingBar(3);
  EXPECT_TRUE(s.h.Logged("No object is assigned to LMUITeamTrackingBar.team2Bar"));
  // Three steps across 600 units give four stops, at 0, 200, 400 and 600, so stop 2 is at 400.
  EXPECT_EQ(s.bar->barPositions.size(), 4u);
  EXPECT_FLOAT_EQ(s.mermaids->animationLength, 0.2f) << "the bar's own move time gives way to the frame's";
  s.bar->UpdateBar(2, 1);
  s.h.Seconds(0.5f);
  EXPECT_NEAR(s.X(), 400.0f, 0.5f);
  EXPECT_NEAR(s.mermaids->rectTransform->anchoredPosition().y, 5.0f, 0.01f) << "stops carry the offset";
}

TEST(LMUITeamTrackingBar, AStopPastTheLastLeavesTheBarWhereItIs) {
  OneBarScene s;
  s.bar->SetupTeamTackingBar(2);
  s.bar->UpdateBar(1, 0);
  s.h.Seconds(0.5f);
  // With two steps the stops are 0, 300 and 600, at indexes 0 to 2. Indexes 3 and -1 are both
  // refused with false, and the bar stays at 300, where UpdateBar had sent it.
  EXPECT_FALSE(s.mermaids->MoveBarToPosition(3));
  EXPECT_FALSE(s.mermaids->MoveBarToPosition(-1));
  s.h.Seconds(0.5f);
  EXPECT_NEAR(s.X(), 300.0f, 0.5f);
}

}  // namespace
