/*
 * Runs tweens on one card for a little longer than they last, then checks that the end values are
 * exact and that movement on the way stays within bounds. Positions are anchored ones, measured
 * from the canvas centre at (960, 540).
 */
#include <gtest/gtest.h>

#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIScene.h"

using namespace pb;
using namespace pb::test;

namespace {

// The pointers must stay declared before `scene`: its initializer runs the callback that fills
// them, and members declared later would be reset to null afterwards.
struct TweenScene {
  RectTransform* card = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  UIScene scene{[this](Runtime& r, Transform& root) {
    image = &ImagePanel(r, "card", root, {.position = {0, 100}, .size = {200, 300}});
    card = image->rectTransform();
    group = &card->gameObject().AddComponent<CanvasGroup>();
  }};
  void Seconds(float s) { scene.h.Seconds(s); }
};

}  // namespace

TEST(UITweens, AnchoredMovesEndExactlyWhereTheyAreSent) {
  TweenScene t;
  // A card portrait dropping away and rising back, as a turn change does.
  DOAnchorPosY(*t.card, -406, 1.0f).SetEase(Ease::Linear);
  t.Seconds(0.5f);
  EXPECT_NEAR(t.card->anchoredPosition().y, 100 - 253, 253 / 30.0f);  // within a frame of half way
  t.Seconds(0.6f);
  EXPECT_EQ(t.card->anchoredPosition(), (Vector2{0, -406}));
  // And the Transform moved with it: the drawn card is 506 units lower.
  EXPECT_NEAR(t.card->transform().position().y, 540 - 406, 1e-3f);

  // OutBack overshoots its target before settling, so the exact comparison also shows that the
  // overshoot is gone at the end.
  DOAnchorPos(*t.card, {300, 0}, 0.5f).SetEase(Ease::OutBack);
  t.Seconds(0.6f);
  EXPECT_EQ(t.card->anchoredPosition(), (Vector2{300, 0}));
  DOSizeDelta(*t.card, {100, 100}, 0.2f);
  t.Seconds(0.3f);
  EXPECT_EQ(t.card->rect().size(), (Vector2{100, 100}));
}

TEST(UITweens, JumpRisesOncePerJumpAndLandsOnTheEnd) {
  TweenScene t;
  t.card->SetAnchoredPosition({0, 0});
  DOJumpAnchorPos(*t.card, {400, 0}, 300, 1, 2.0f).SetEase(Ease::Linear);
  float highest = 0;
  // At 60 frames a second the two-second jump takes 120 frames; ten more let it land.
  for (int i = 0; i < 130; ++i) {
    t.scene.h.Frames(1);
    highest = std::max(highest, t.card->anchoredPosition().y);
  }
  EXPECT_NEAR(highest, 300, 1.0f);
  EXPECT_EQ(t.card->anchoredPosition(), (Vector2{400, 0}));
}

TEST(UITweens, ShakeReturnsToItsStart) {
  TweenScene t;
  DOShakeAnchorPos(*t.card, 0.5f, 20.0f, 10, 90, false, true);
  // Without this flag a shake that did nothing would pass every other check.
  bool moved = false;
  for (int i = 0; i < 40; ++i) {
    t.scene.h.Frames(1);
    Vector2 p = t.card->anchoredPosition();
    moved |= p != Vector2{0, 100};
    EXPECT_LE(std::fabs(p.x), 20.001f);
    EXPECT_LE(std::fabs(p.y - 100), 20.001f);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(t.card->anchoredPosition(), (Vector2{0, 100}));
}

TEST(UITweens, FadesAndColoursReachTheDrawList) {
  TweenScene t;
  // Starts from 0 so that the fade has a way to go. The group's alpha reaches the drawn colour, so
  // plain red is drawn only when both tweens have finished.
  t.group->alpha = 0;
  DOFade(*t.group, 1.0f, 0.5f);
  DOColor(*t.image, Color::red(), 0.5f);
  t.Seconds(0.6f);
  const UIDrawList& list = t.scene.ui().BuildDrawList();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].color, Color::red());
  DOFade(*t.image, 0.0f, 0.2f);
  t.Seconds(0.3f);
  EXPECT_TRUE(t.scene.ui().BuildDrawList().items.empty());
  // Faded out, it still catches taps, like any graphic with raycastTarget.
  EXPECT_FALSE(t.scene.events().RaycastAll({960, 640}).empty());
}

TEST(UITweens, EndQuietlyWhenTheirObjectIsDestroyed) {
  TweenScene t;
  bool completed = false;
  DOAnchorPosX(*t.card, 500, 1.0f).OnComplete([&] { completed = true; });
  DOFade(*t.group, 0.0f, 1.0f);
  DOScale(t.card->transform(), 2.0f, 1.0f);
  t.Seconds(0.2f);
  t.scene.runtime().Destroy(t.card->gameObject());
  // Runs well past the one second each tween would have needed, so a completion that was merely
  // late would still be caught.
  t.Seconds(1.5f);
  EXPECT_FALSE(completed);
}
