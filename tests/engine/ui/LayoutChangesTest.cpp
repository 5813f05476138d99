// The interface lays out only when something it depends on changed, once for a frame's
// changes, and a pointer casts again only when it moved, was pressed or released, or the
// interface under it changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIScene.h"

using namespace pb;
using namespace pb::test;

namespace {

// A row of three 100-wide cells at the centre of the canvas, the middle one with a layout
// element, and a label.
struct RowScene {
  HorizontalLayoutGroup* group = nullptr;
  RectTransform* row = nullptr;
  RectTransform* cells[3] = {};
  LayoutElement* element = nullptr;
  Text* label = nullptr;
  UIScene scene{[this](Runtime& r, Transform& root) {
    row = &Panel(r, "row", root, {.size = {600, 100}});
    group = &row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    for (int i = 0; i < 3; ++i) {
      cells[i] = &Panel(r, "cell" + std::to_string(i), row->transform());
      cells[i]->gameObject().AddComponent<Image>();
    }
    element = &cells[1]->gameObject().AddComponent<LayoutElement>();
    label = &Panel(r, "label", root).gameObject().AddComponent<Text>();
  }};

  std::uint64_t passes() { return scene.ui().layoutPasses(); }
  // Where a cell starts, from the row's left edge.
  float Left(int i) { return cells[i]->offsetMin().x; }
};

TEST(InterfaceLayout, AFrameWithNothingChangedIsNotLaidOut) {
  RowScene s;
  s.scene.h.Frames(2);
  const std::uint64_t before = s.passes();
  s.scene.h.Frames(30);
  EXPECT_EQ(s.passes(), before);
  // A text change is drawn, but no layout reads text.
  s.label->text = "P1";
  s.scene.h.Frames(1);
  EXPECT_EQ(s.passes(), before);
}

TEST(InterfaceLayout, EachKindOfChangeIsLaidOutOnceAndInFull) {
  struct Case {
    const char* name;
    std::function<void(RowScene&)> change;
    // The left edge of the last cell once laid out.
    float lastLeft;
  };
  const Case cases[] = {
      {"a rectangle's size", [](RowScene& s) { s.cells[0]->SetSizeDelta({150, 100}); }, 250},
      {"a layout setting (a plain field)", [](RowScene& s) { s.group->spacing = 10; }, 220},
      {"a layout element's wish (a plain field)", [](RowScene& s) { s.element->preferredWidth = 40; }, 140},
      {"a child deactivated", [](RowScene& s) { s.cells[1]->gameObject().SetActive(false); }, 100},
      {"a child re-ordered", [](RowScene& s) { s.cells[2]->transform().SetAsFirstSibling(); }, 0},
      {"a child added", [](RowScene& s) {
         Panel(s.scene.runtime(), "cell3", s.row->transform(), {.size = {50, 100}});
       }, 200},
      {"a child destroyed", [](RowScene& s) { s.scene.runtime().Destroy(s.cells[0]->gameObject()); }, 100},
      {"the element disabled", [](RowScene& s) {
         s.element->ignoreLayout = true;
         s.scene.h.Frames(1);
         s.element->SetEnabled(false);
       }, 200},
      {"a child moved through its Transform", [](RowScene& s) {
         s.cells[2]->transform().SetLocalPosition({500, 0, 0});
       }, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowScene s;
    s.scene.ui().auditSkippedPasses = true;
    s.scene.h.Frames(2);
    const std::uint64_t before = s.passes();
    c.change(s);
    s.scene.h.Frames(1);
    // Destroys land at the end of the frame and are laid out in the next one.
    s.scene.h.Frames(1);
    EXPECT_GE(s.passes(), before + 1);
    EXPECT_LE(s.passes(), before + 3);
    EXPECT_FLOAT_EQ(s.Left(2), c.lastLeft);
    // Nothing was left for a pass that thought nothing had changed.
    s.scene.h.Frames(3);
    EXPECT_EQ(s.scene.ui().auditFailures(), 0);
  }
}

TEST(InterfaceLayout, ChangesMadeInOneFrameAreLaidOutInOnePass) {
  RowScene s;
  s.scene.h.Frames(2);
  const std::uint64_t before = s.passes();
  s.cells[0]->SetSizeDelta({120, 100});
  s.cells[1]->SetSizeDelta({130, 100});
  s.group->spacing = 4;
  s.scene.h.Frames(1);
  EXPECT_EQ(s.passes(), before + 1);
  EXPECT_FLOAT_EQ(s.Left(2), 120 + 4 + 130 + 4);
}

TEST(InterfaceLayout, TheScreenSizeAndTheScalerLayOutAgain) {
  RowScene s;
  s.scene.h.Frames(2);
  std::uint64_t before = s.passes();
  // Turned to portrait: scaled to the width, the canvas grows taller in canvas units.
  s.scene.runtime().screen().width = 1080;
  s.scene.runtime().screen().height = 1920;
  s.scene.h.Frames(1);
  EXPECT_EQ(s.passes(), before + 1);
  EXPECT_FLOAT_EQ(s.scene.canvas->scaleFactor, 0.5625f);
  EXPECT_FLOAT_EQ(s.scene.canvas->rectTransform().rect().height, 1920.0f / 0.5625f);
  EXPECT_FLOAT_EQ(s.row->screenRect().width, 600.0f * 0.5625f);

  before = s.passes();
  s.scene.scaler->referenceResolution = {1080, 1920};
  s.scene.h.Frames(1);
  EXPECT_EQ(s.passes(), before + 1);
  EXPECT_FLOAT_EQ(s.row->screenRect().width, 600.0f);

  // The same shape at half the size only scales the picture: nothing to lay out.
  before = s.passes();
  s.scene.runtime().screen().width = 540;
  s.scene.runtime().screen().height = 960;
  s.scene.h.Frames(1);
  EXPECT_EQ(s.passes(), before);
  EXPECT_FLOAT_EQ(s.row->screenRect().width, 300.0f);
}

TEST(InterfaceLayout, AMoveThroughTheTransformNeedsNoPassButKeepsToItsAnchorsAfterwards) {
  RectTransform* panel = nullptr;
  RectTransform* corner = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    panel = &Panel(r, "panel", root, {.size = {200, 200}});
    corner = &Panel(r, "corner", panel->transform(), {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {20, 20}});
  });
  scene.h.Frames(2);
  const std::uint64_t before = scene.ui().layoutPasses();
  corner->transform().SetLocalPosition({80, 70, 0});
  scene.h.Frames(1);
  EXPECT_EQ(scene.ui().layoutPasses(), before);
  // Taken as 20 left of and 30 below the top-right corner, so it follows the corner.
  panel->SetSizeDelta({300, 300});
  scene.h.Frames(1);
  EXPECT_EQ(corner->transform().localPosition(), (Vector3{130, 120, 0}));
}

TEST(InterfaceLayout, ATweenResizingACellLaysOutEveryFrameItRunsAndThenStops) {
  RowScene s;
  s.scene.h.Frames(2);
  std::uint64_t before = s.passes();
  DOSizeDelta(*s.cells[0], {200, 100}, 0.5f).SetEase(Ease::Linear);
  s.scene.h.Seconds(0.25f);
  EXPECT_GE(s.passes(), before + 14);
  // The next cells follow the growing one.
  EXPECT_NEAR(s.Left(1), 150.0f, 4.0f);
  s.scene.h.Seconds(0.5f);
  EXPECT_FLOAT_EQ(s.Left(1), 200.0f);
  before = s.passes();
  s.scene.h.Frames(10);
  EXPECT_EQ(s.passes(), before);
}

// ---- the pointer's cast ------------------------------------------------------------------

void MoveMouse(UIScene& scene, Vector2 p) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.position = p;
  scene.h->input().Push(e);
}

std::string UnderMouse(UIScene& scene) {
  const PointerEventData* mouse = scene.events().GetPointerEventData(PointerEventData::kMousePointerId);
  return mouse && mouse->pointerEnter ? mouse->pointerEnter->name : "";
}

TEST(PointerCast, NoPointerNoCast) {
  RowScene s;
  s.scene.h.Frames(10);
  s.cells[0]->SetSizeDelta({150, 100});
  s.scene.h.Frames(10);
  EXPECT_EQ(s.scene.events().pointerCasts(), 0u);
}

TEST(PointerCast, AStillMouseIsCastAgainOnlyWhenTheInterfaceUnderItChanges) {
  RowScene s;
  s.scene.h.Frames(2);
  // The row spans x 660..1260 on screen, its cells 660..760, 760..860 and 860..960: over the
  // middle one.
  MoveMouse(s.scene, {810, 540});
  s.scene.h.Frames(1);
  EXPECT_EQ(UnderMouse(s.scene), "cell1");
  std::uint64_t casts = s.scene.events().pointerCasts();
  s.scene.h.Frames(20);
  EXPECT_EQ(s.scene.events().pointerCasts(), casts);

  // The cell under the still mouse goes away: the mouse sees the next one slide in.
  s.cells[1]->gameObject().SetActive(false);
  s.scene.h.Frames(1);
  EXPECT_GT(s.scene.events().pointerCasts(), casts);
  EXPECT_EQ(UnderMouse(s.scene), "cell2");

  // A move casts; so do a press and a release where it stands.
  casts = s.scene.events().pointerCasts();
  MoveMouse(s.scene, {680, 540});
  s.scene.h.Frames(1);
  EXPECT_EQ(s.scene.events().pointerCasts(), casts + 1);
  EXPECT_EQ(UnderMouse(s.scene), "cell0");
  InputEvent press;
  press.kind = InputEvent::Kind::MouseDown;
  press.position = {680, 540};
  s.scene.h->input().Push(press);
  s.scene.h.Frames(1);
  EXPECT_EQ(s.scene.events().pointerCasts(), casts + 2);

  // A turn or a scale moves what the pointer hits too: shrunk about its centre, the cell
  // leaves the pointer over nothing.
  casts = s.scene.events().pointerCasts();
  s.cells[0]->transform().SetLocalScale({0.1f, 0.1f, 1.0f});
  s.scene.h.Frames(1);
  EXPECT_EQ(s.scene.events().pointerCasts(), casts + 1);
  EXPECT_EQ(UnderMouse(s.scene), "");
}

TEST(PointerCast, ACatcherSwitchedOnByItsFieldIsSeenOnceTheFrameIsDrawn) {
  Image* cover = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    ImagePanel(r, "under", root, {.size = {200, 200}});
    cover = &ImagePanel(r, "cover", root, {.size = {200, 200}});
    cover->raycastTarget = false;
  });
  MoveMouse(scene, {960, 540});
  scene.h.Frames(1);
  scene.ui().BuildDrawList();
  EXPECT_EQ(UnderMouse(scene), "under");
  // A plain field no setter reports: the drawn list shows the change, as the renderer builds
  // it every frame.
  cover->raycastTarget = true;
  scene.ui().BuildDrawList();
  scene.h.Frames(1);
  EXPECT_EQ(UnderMouse(scene), "cover");
}

TEST(PointerCast, AStillFingerIsCastOnPressAndReleaseAndWhenTheInterfaceChanges) {
  RowScene s;
  s.scene.h.Frames(2);
  s.scene.h.input().Hold({810, 540}, 20);  // over the middle cell
  s.scene.h.Frames(1);  // the press
  const std::uint64_t pressed = s.scene.events().pointerCasts();
  EXPECT_EQ(pressed, 1u);
  s.scene.h.Frames(5);
  EXPECT_EQ(s.scene.events().pointerCasts(), pressed);
  s.cells[1]->gameObject().SetActive(false);
  s.scene.h.Frames(1);
  EXPECT_EQ(s.scene.events().pointerCasts(), pressed + 1);
  const PointerEventData* finger = nullptr;
  for (const Touch& t : s.scene.runtime().input().touches())
    finger = s.scene.events().GetPointerEventData(t.fingerId);
  ASSERT_NE(finger, nullptr);
  EXPECT_EQ(finger->pointerCurrentRaycast.gameObject->name, "cell2");
  s.scene.h.Frames(30);  // held, then lifted: the lift casts
  EXPECT_EQ(s.scene.events().pointerCasts(), pressed + 2);
}

}  // namespace
