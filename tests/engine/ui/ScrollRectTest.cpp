#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIScene.h"

using namespace pb;
using namespace pb::test;

namespace {

constexpr Vector2 kCentre{960, 540};

// A 400 x 400 vertical list whose 1200-high content hangs from the viewport's top edge: its
// anchored y runs from 0 (top end showing) to 800 (bottom end showing).
struct ListScene {
  UIScene scene;
  Harness& h;
  ScrollRect* scroll;
  RectTransform* content;
  std::vector<Vector2> reported;

  explicit ListScene(ScrollRect::MovementType movement)
      : scene([this, movement](Runtime& r, Transform& root) {
          auto& view = ImagePanel(r, "list", root, {.size = {400, 400}});
          view.gameObject().AddComponent<RectMask2D>();
          content = &Panel(r, "content", view.transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1200}});
          scroll = &view.gameObject().AddComponent<ScrollRect>();
          scroll->content = content;
          scroll->horizontal = false;
          scroll->movementType = movement;
        }),
        h(scene.h) {
    h.Frames(1);
    scroll->onValueChanged.AddListener([this](Vector2 p) { reported.push_back(p); });
  }
  float y() const { return content->anchoredPosition().y; }
  // Flicks the list upwards by `pixels` over `frames` frames and lets go.
  void Flick(float pixels, int frames) {
    h.input().Drag({kCentre + Vector2{0, -150}, kCentre + Vector2{0, -150 + pixels}}, frames);
    h.Frames(frames + 1);
  }
};

}  // namespace

TEST(ScrollRect, DragMovesContentAndReleaseKeepsDecayingVelocity) {
  ListScene list(ScrollRect::MovementType::Clamped);
  list.Flick(200, 10);  // 20 px a frame; the first 20 go to crossing the drag threshold
  EXPECT_NEAR(list.y(), 180, 1e-3f);
  EXPECT_GT(list.scroll->velocity.y, 300.0f);
  EXPECT_EQ(list.scroll->velocity.x, 0.0f);
  float previousSpeed = list.scroll->velocity.y;
  float previousY = list.y();
  int frames = 0;
  while (list.scroll->velocity.y != 0.0f && frames < 600) {
    list.h.Frames(1);
    ++frames;
    EXPECT_GE(list.y(), previousY);
    EXPECT_LT(list.scroll->velocity.y, previousSpeed);
    previousY = list.y();
    previousSpeed = list.scroll->velocity.y;
  }
  EXPECT_LT(frames, 600) << "inertia never came to rest";
  EXPECT_GT(list.y(), 300.0f);  // it coasted well past where the finger left it
  EXPECT_LT(list.y(), 800.0f);
  float rest = list.y();
  list.h.Frames(30);
  EXPECT_EQ(list.y(), rest);
  ASSERT_FALSE(list.reported.empty());
  // Content at the top shows normalized y 1; it has scrolled down the range since.
  EXPECT_NEAR(list.reported.back().y, 1.0f - rest / 800.0f, 1e-4f);
}

TEST(ScrollRect, FlingStopsAtTheBounds) {
  struct Case {
    ScrollRect::MovementType movement;
    bool overshoots;
  };
  for (Case c : {Case{ScrollRect::MovementType::Clamped, false}, Case{ScrollRect::MovementType::Elastic, true}}) {
    ListScene list(c.movement);
    list.Flick(600, 4);  // hard: 150 px a frame
    float highest = list.y();
    for (int i = 0; i < 120; ++i) {
      list.h.Frames(1);
      highest = std::max(highest, list.y());
    }
    EXPECT_NEAR(list.y(), 800.0f, 0.01f) << static_cast<int>(c.movement);
    if (c.overshoots)
      EXPECT_GT(highest, 800.5f);
    else
      EXPECT_LE(highest, 800.0f);
    EXPECT_EQ(list.scroll->velocity.y, 0.0f);
  }
}

TEST(ScrollRect, ElasticDragResistsPastTheEndAndSpringsBack) {
  ListScene list(ScrollRect::MovementType::Elastic);
  // Pull the top end down by 200: dragged content gives less than the finger.
  list.h.input().Drag({kCentre, kCentre + Vector2{0, -220}}, 11);
  list.h.Frames(11);
  EXPECT_LT(list.y(), 0.0f);
  EXPECT_GT(list.y(), -200.0f);
  list.h.Frames(90);
  EXPECT_NEAR(list.y(), 0.0f, 0.01f);
}

TEST(ScrollRect, TouchingAMovingListStopsIt) {
  ListScene list(ScrollRect::MovementType::Clamped);
  list.Flick(200, 10);
  ASSERT_GT(list.scroll->velocity.y, 0.0f);
  list.h.input().Hold(kCentre, 5);
  list.h.Frames(2);
  float held = list.y();
  EXPECT_EQ(list.scroll->velocity.y, 0.0f);
  list.h.Frames(10);
  EXPECT_EQ(list.y(), held);
}
