/*
 * Feeds scripted or raw pointer and key events to a harness and checks what game code would read
 * in each frame. h.input() is the script that produces events over the coming frames, while
 * h->input() is the engine's own state, which changes only as frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/Harness.h"

using namespace pb;

TEST(Input, TouchTapSpansTwoFramesWithBeganThenEnded) {
  Harness h;
  h.input().Tap({100, 200});
  h.Frames(1);
  ASSERT_EQ(h->input().touchCount(), 1);
  EXPECT_EQ(h->input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(h->input().GetTouch(0).position, (Vector2{100, 200}));
  EXPECT_FALSE(h->input().GetMouseButtonDown(0));  // touch does not pretend to be a mouse
  h.Frames(1);
  ASSERT_EQ(h->input().touchCount(), 1);
  EXPECT_EQ(h->input().GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch is reported for one frame and is then gone.
  h.Frames(1);
  EXPECT_EQ(h->input().touchCount(), 0);
}

TEST(Input, MouseDownHeldUp) {
  Harness h;
  h.input().Hold({5, 6}, 3, PointerKind::Mouse);
  h.Frames(1);
  EXPECT_TRUE(h->input().GetMouseButtonDown(0));
  EXPECT_TRUE(h->input().GetMouseButton(0));
  h.Frames(1);
  EXPECT_FALSE(h->input().GetMouseButtonDown(0));
  EXPECT_TRUE(h->input().GetMouseButton(0));
  // Held for 3 frames, the button goes down in frame 1 and up in frame 4, which this reaches.
  h.Frames(2);
  EXPECT_TRUE(h->input().GetMouseButtonUp(0));
  EXPECT_FALSE(h->input().GetMouseButton(0));
  EXPECT_EQ(h->input().mousePosition(), (Vector2{5, 6}));
}

TEST(Input, DragMovesWithPerFrameDeltas) {
  Harness h;
  // 100 units over 4 frames give 25 per frame. The press and the release take a frame each of
  // their own, before and after the moves.
  h.input().Drag({{0, 0}, {100, 0}}, 4);
  h.Frames(1);
  EXPECT_EQ(h->input().GetTouch(0).phase, TouchPhase::Began);
  Vector2 last{0, 0};
  for (int f = 0; f < 4; ++f) {
    h.Frames(1);
    const Touch& t = h->input().GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t.deltaPosition.x, 25.0f);
    EXPECT_FLOAT_EQ(t.position.x, last.x + 25.0f);
    last = t.position;
  }
  h.Frames(1);
  EXPECT_EQ(h->input().GetTouch(0).phase, TouchPhase::Ended);
}

TEST(Input, PressAndReleaseInOneFrameAreSpreadOverTwo) {
  Harness h;
  InputEvent down{InputEvent::Kind::MouseDown, 0, {1, 1}, KeyCode::None};
  InputEvent up{InputEvent::Kind::MouseUp, 0, {1, 1}, KeyCode::None};
  // Both events wait for the same frame. The release is held back until the next one, so a quick
  // click still shows its press.
  h->input().Push(down);
  h->input().Push(up);
  h.Frames(1);
  EXPECT_TRUE(h->input().GetMouseButtonDown(0));
  h.Frames(1);
  EXPECT_TRUE(h->input().GetMouseButtonUp(0));
}

TEST(Input, KeyDownOnlyInItsFrame) {
  Harness h;
  h.input().Key(KeyCode::Escape);
  h.Frames(1);
  EXPECT_TRUE(h->input().GetKeyDown(KeyCode::Escape));
  h.Frames(1);
  EXPECT_FALSE(h->input().GetKeyDown(KeyCode::Escape));
}
