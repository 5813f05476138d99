/*
 * Checks where rectangles land on screen, in pixels with y pointing up, for anchors, pivots,
 * canvas scaling, nesting and row layout. Each test builds a scene whose callback stores pointers
 * to its panels, then changes one thing and reads the same panels back. Expected numbers are
 * worked out by hand from the 1920 x 1080 reference, where one canvas unit is one pixel. A few
 * tests change plain fields and must then run a layout, through UpdateLayout, Resize or a frame,
 * before they read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "tests/engine/ui/UIScene.h"

using namespace pb;
using namespace pb::test;

namespace {

// The tolerance of a thousandth of a pixel absorbs float rounding from scaling and turning. EXPECT
// rather than ASSERT lets a failure report all four numbers, and `what` tells which check it was.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// One panel described once and expected at two screen sizes, so a rectangle that is right only at
// scale 1 still fails.
struct PlacementCase {
  const char* name;
  PanelSpec spec;
  bool stretch;  // spec.position/size then mean offsetMin/offsetMax
  Rect atReference;   // 1920 x 1080: one canvas unit per pixel
  Rect atWideScreen;  // 2400 x 1080 matching width: 1.25 pixels per unit, canvas 1920 x 864
};

// The wide column is worked out in canvas units first, then multiplied by 1.25. For the top-left
// corner the canvas is 864 high, so the bottom edge is 864 - 30 - 80 = 754 units, or 942.5 pixels.
// For the bar, whose anchors span the width, a size of -100 means 100 narrower than the parent:
// 1820 units.
const PlacementCase kPlacements[] = {
    {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, false,
     {860, 490, 200, 100}, {1075, 477.5f, 250, 125}},
    {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}}, false,
     {20, 970, 300, 80}, {25, 942.5f, 375, 100}},
    {"bottom-right corner", {{1, 0}, {1, 0}, {1, 0}, {-50, 50}, {100, 100}}, false,
     {1770, 50, 100, 100}, {2212.5f, 62.5f, 125, 125}},
    {"stretched with insets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}}, true,
     {10, 20, 1880, 1020}, {12.5f, 25, 2350, 1005}},
    {"bar along the top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 60}}, false,
     {50, 1010, 1820, 60}, {62.5f, 992.5f, 2275, 75}},
};

}  // namespace

TEST(RectTransform, AnchorsAndPivotsGiveScreenRectanglesAtTwoResolutions) {
  for (const PlacementCase& c : kPlacements) {
    RectTransform* panel = nullptr;
    UIScene scene([&](Runtime& r, Transform& root) {
      if (c.stretch) {
        panel = &Panel(r, c.name, root);
        // The spec's anchors and pivot are not passed on in this branch; only its last two pairs
        // are, as insets from the parent's edges. With {10, 20} and {-30, -40} the width is 1920 -
        // 10 - 30 = 1880.
        panel->Stretch(c.spec.position, c.spec.size);
      } else {
        panel = &Panel(r, c.name, root, c.spec);
      }
    });
    ExpectRect(panel->screenRect(), c.atReference, std::string(c.name) + " at 1920x1080");
    // The same panel is measured again after the resize, which also proves that an existing scene
    // adapts and not just a newly built one.
    scene.Resize(2400, 1080);
    EXPECT_FLOAT_EQ(scene.canvas->scaleFactor, 1.25f);
    ExpectRect(panel->screenRect(), c.atWideScreen, std::string(c.name) + " at 2400x1080");
    // The Transform reads the pivot in pixels.
    Rect wide = c.atWideScreen;
    Vector3 p = panel->transform().position();
    // The pivot is a fraction of the rectangle, so its pixel place is the corner plus that share
    // of the size. For the centred panel this gives 1075 + 250 * 0.5 = 1200 across and 477.5 + 125
    // * 0.5 = 540 up.
    EXPECT_NEAR(p.x, wide.x + wide.width * panel->pivot().x, 1e-3f) << c.name;
    EXPECT_NEAR(p.y, wide.y + wide.height * panel->pivot().y, 1e-3f) << c.name;
  }
}

TEST(RectTransform, ScalerMatchesHeightOnWideScreens) {
  RectTransform* centred = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) { centred = &Panel(r, "centred", root, {.size = {200, 100}}); });
  // A match of 1 takes the scale from the height alone: 1080 / 1080 = 1. The canvas is then 2400
  // units wide, which puts the 200-wide panel at (2400 - 200) / 2 = 1100.
  scene.scaler->matchWidthOrHeight = 1.0f;
  scene.Resize(2400, 1080);
  EXPECT_FLOAT_EQ(scene.canvas->scaleFactor, 1.0f);
  ExpectRect(centred->screenRect(), {1100, 490, 200, 100}, "height-matched");
  scene.scaler->matchWidthOrHeight = 0.5f;
  scene.Resize(1920 * 2, 1080);  // twice as wide: half way on the log scale gives sqrt(2)
  EXPECT_NEAR(scene.canvas->scaleFactor, 1.41421f, 1e-4f);
}

TEST(RectTransform, ScaleAndRotationComeFromTheTransformAndNestUnderParents) {
  RectTransform* parent = nullptr;
  RectTransform* child = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    parent = &Panel(r, "parent", root, {.size = {400, 200}});
    // Child in the parent's top-right corner, 50 x 50, its pivot at its own centre.
    child = &Panel(r, "child", parent->transform(), {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-25, -25}, {50, 50}});
  });
  ExpectRect(child->screenRect(), {1110, 590, 50, 50}, "unscaled");
  // The child's centre lies (175, 75) from the parent's. Doubling gives (350, 150), so the centre
  // is at (1310, 690), and the child, now 100 wide, starts 50 to the left of and below that.
  parent->transform().SetLocalScale({2, 2, 1});
  ExpectRect(child->screenRect(), {1260, 640, 100, 100}, "parent scaled 2x about its centre");
  // Undone first, so that the turn below is measured alone.
  parent->transform().SetLocalScale({1, 1, 1});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  // Turned a quarter, the 400 x 200 parent stands 200 wide and 400 tall.
  ExpectRect(parent->screenRect(), {860, 340, 200, 400}, "parent turned");
  // This point is 160 above the centre: outside while the half height was 100, inside now that it
  // is 200.
  EXPECT_TRUE(parent->ContainsScreenPoint({960, 700}));
  EXPECT_FALSE(parent->ContainsScreenPoint({1100, 540}));  // inside before the turn
  // A quarter turn takes (175, 75) to (-75, 175). The child is square, so its screen rectangle
  // stays 50 x 50 around the new centre.
  Vector3 offset = Quaternion::Euler(0, 0, 90) * Vector3{175, 75, 0};
  ExpectRect(child->screenRect(), {960 + offset.x - 25, 540 + offset.y - 25, 50, 50}, "child turns with it");
  Vector2 local;
  // The way back: the turned screen point must give the child's unturned offset inside the parent.
  ASSERT_TRUE(parent->ScreenPointToLocalPoint({960 + offset.x, 540 + offset.y}, local));
  EXPECT_NEAR(local.x, 175, 1e-3f);
  EXPECT_NEAR(local.y, 75, 1e-3f);
}

TEST(RectTransform, SquashedRectangleContainsNothing) {
  // A pop-up badge resting at scale 0 must not catch taps meant for what lies under it.
  RectTransform* badge = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) { badge = &Panel(r, "badge", root, {.size = {300, 300}}); });
  EXPECT_TRUE(badge->ContainsScreenPoint({960, 540}));
  badge->transform().SetLocalScale({0, 0, 0});
  // At scale 0 every local point falls on one pixel, so there is no way back from screen to local.
  // Both calls must answer false, even for the pixel the badge sits on.
  EXPECT_FALSE(badge->ContainsScreenPoint({960, 540}));
  Vector2 local;
  EXPECT_FALSE(badge->ScreenPointToLocalPoint({960, 540}, local));
}

TEST(RectTransform, MovesThroughTheTransformBecomeTheAnchoredPosition) {
  RectTransform* panel = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    // With anchors and pivot at the bottom-left corner and a scale of 1, anchored positions equal
    // screen pixels, which keeps the numbers below directly comparable.
    panel = &Panel(r, "panel", root, {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}});
  });
  panel->transform().SetPosition({400, 300, 0});
  EXPECT_EQ(panel->anchoredPosition(), (Vector2{400, 300}));
  // And the other way: a new anchored position is where the Transform is.
  panel->SetAnchoredPosition({7.5f, 2.25f});
  EXPECT_EQ(panel->transform().position(), (Vector3{7.5f, 2.25f, 0}));
  // Re-parenting with the world position kept keeps the rectangle on screen.
  RectTransform* holder = nullptr;
  {
    Runtime& r = scene.runtime();
    holder = &Panel(r, "holder", scene.canvas->transform(), {.position = {100, 0}, .size = {500, 500}});
  }
  Rect before = panel->screenRect();
  // The anchors stay at the parent's bottom-left corner, but the parent is now the holder, so the
  // anchored position has to change for the panel to stay put: 7.5 - 810 = -802.5 across.
  panel->transform().SetParent(&holder->transform(), true);
  ExpectRect(panel->screenRect(), before, "after re-parent");
  // The holder's bottom-left corner is at (810, 290).
  EXPECT_NEAR(panel->anchoredPosition().x, 7.5f - 810, 1e-3f);
  EXPECT_NEAR(panel->anchoredPosition().y, 2.25f - 290, 1e-3f);
}

TEST(RectTransform, ParentResizeMovesStretchedAndAnchoredChildren) {
  RectTransform* parent = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* corner = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    parent = &Panel(r, "parent", root, {.pivot = {0, 0}, .size = {200, 100}});
    fill = &Panel(r, "fill", parent->transform());
    fill->Stretch({5, 5}, {-5, -5});
    corner = &Panel(r, "corner", parent->transform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});
  });
  // The parent's pivot is its bottom-left corner at (960, 540), so it grows right and up only. Its
  // top-right corner becomes (1360, 840), and the 20 x 20 child hangs inside it from (1340, 820).
  // No frame runs in between: the children must be right as soon as they are read.
  parent->SetSizeDelta({400, 300});
  ExpectRect(fill->screenRect(), {965, 545, 390, 290}, "fill");
  ExpectRect(corner->screenRect(), {1340, 820, 20, 20}, "corner");
}

TEST(HorizontalLayoutGroup, PlacesChildrenBySiblingIndex) {
  RectTransform* row = nullptr;
  RectTransform* cards[3] = {};
  UIScene scene([&](Runtime& r, Transform& root) {
    row = &Panel(r, "row", root, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {1000, 200}});
    auto& group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 10, 20, 20};
    group.spacing = 5;
    group.childAlignment = TextAnchor::MiddleLeft;
    for (int i = 0; i < 3; ++i) cards[i] = &Panel(r, "card" + std::to_string(i), row->transform(), {.size = {100, 150}});
    // Out of the layout: it keeps its own place.
    auto& badge = Panel(r, "badge", row->transform(), {.position = {0, 0}, .size = {10, 10}});
    badge.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
  });
  // Lays out at once, without running a frame. Cards start at 100 + 10 = 110 and step by 100 + 5.
  scene.ui().UpdateLayout();
  auto left = [&](int i) { return cards[i]->screenRect().x; };
  EXPECT_FLOAT_EQ(left(0), 110);
  EXPECT_FLOAT_EQ(left(1), 215);
  EXPECT_FLOAT_EQ(left(2), 320);
  // Vertically centred in the 200-high row: bottom at 100 + 25.
  EXPECT_FLOAT_EQ(cards[0]->screenRect().y, 125);

  // The order is now card1, card2, badge, card0. The inactive card1 takes neither a slot nor a
  // spacing, so card2 comes first at 110 and card0 follows at 215.
  cards[0]->transform().SetAsLastSibling();
  cards[1]->gameObject().SetActive(false);
  scene.h.Frames(1);
  EXPECT_FLOAT_EQ(left(2), 110);
  EXPECT_FLOAT_EQ(left(0), 215);

  auto* group = row->gameObject().GetComponent<HorizontalLayoutGroup>();
  // Control lets the group set the widths and force-expand shares out the spare room: (980 - 5) /
  // 2 = 487.5 each.
  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  scene.ui().UpdateLayout();
  // Two visible cards share the 980 inner width less one spacing.
  EXPECT_FLOAT_EQ(cards[2]->screenRect().width, 487.5f);
  EXPECT_FLOAT_EQ(left(0), 110 + 487.5f + 5);
}
