/*
 * Builds small canvases, changes their components and inspects the list of draw items that comes
 * out, covering order, opacity, text scale and image fill. Changes are made after the scene
 * exists, and the list is asked for again after each one, so the tests also show that a new list
 * picks up the current state. Items are recognised by colour or by their index in draw order, so
 * adding a graphic to a scene shifts the expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIScene.h"

using namespace pb;
using namespace pb::test;

namespace {

// Names items by their colour's red channel, which each test sets to a distinct tenth.
std::vector<int> Order(const UIDrawList& list) {
  std::vector<int> out;
  // Tenths are not exact in binary, so the half is added before the cast cuts off the fraction;
  // otherwise a tag could come out one too low.
  for (const UIDrawItem& i : list.items) out.push_back(static_cast<int>(i.color.r * 10.0f + 0.5f));
  return out;
}

// The tag is stored as a tenth of red, so tags from 0 to 10 keep the colour within its normal
// range, and a test needs a different tag for each item it wants to tell apart. The spec shapes
// the panel but plays no part in the order.
Image& Tagged(Runtime& r, Transform& parent, int tag, PanelSpec spec = {}) {
  Image& i = ImagePanel(r, "item" + std::to_string(tag), parent, spec);
  i.color = {static_cast<float>(tag) / 10.0f, 0, 0, 1};
  return i;
}

}  // namespace

TEST(UISystem, DrawsCanvasesBySortingOrderThenDepthFirstInSiblingOrder) {
  GameObject* hidden = nullptr;
  Image* disabled = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    GameObject& top = r.CreateObject("TopCanvas");
    // Made before the other items but sorted above them, so its item 9 must come last; creation
    // order would put it first.
    top.AddComponent<Canvas>().sortingOrder = 10;
    Tagged(r, top.transform(), 9);
    Image& panel = Tagged(r, root, 1);
    Image& child = Tagged(r, panel.transform(), 2);
    Tagged(r, child.transform(), 3);
    Tagged(r, panel.transform(), 4);
    // Item 6 sits below this one and is never switched off itself. It must vanish and return with
    // its parent.
    hidden = &Tagged(r, panel.transform(), 5).gameObject();
    Tagged(r, hidden->transform(), 6);
    disabled = &Tagged(r, root, 7);
  });
  hidden->SetActive(false);
  disabled->SetEnabled(false);
  // Depth first: 1, its child 2, then 3 below that, and only then 4, the next child of 1.
  EXPECT_EQ(Order(scene.ui().BuildDrawList()), (std::vector<int>{1, 2, 3, 4, 9}));
  hidden->SetActive(true);
  disabled->SetEnabled(true);
  EXPECT_EQ(Order(scene.ui().BuildDrawList()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9}));
}

TEST(UISystem, CanvasGroupAlphaMultipliesDownTheHierarchy) {
  CanvasGroup* outer = nullptr;
  CanvasGroup* inner = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    Image& panel = Tagged(r, root, 1);
    panel.color.a = 0.8f;
    outer = &panel.gameObject().AddComponent<CanvasGroup>();
    Image& child = Tagged(r, panel.transform(), 2);
    inner = &child.gameObject().AddComponent<CanvasGroup>();
    Text& label = Panel(r, "label", child.transform()).gameObject().AddComponent<Text>();
    label.text = "Round 2";
    label.color = {0.3f, 0, 0, 1};
    label.outlineColor = Color::black();
    label.outlineWidth = 2;
  });
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  const UIDrawList& list = scene.ui().BuildDrawList();
  // Asserted rather than expected, because the lines below index into the list.
  ASSERT_EQ(list.items.size(), 3u);
  // The panel's own 0.8 times its group's 0.5 is 0.4. The child and its label are opaque
  // themselves and stand under both groups: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(list.items[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(list.items[1].color.a, 0.25f);
  EXPECT_FLOAT_EQ(list.items[2].color.a, 0.25f);
  EXPECT_FLOAT_EQ(list.items[2].outlineColor.a, 0.25f);  // the outline fades with its label
  EXPECT_EQ(list.items[2].text, "Round 2");

  inner->ignoreParentGroups = true;
  // Cut off from the outer group, the child keeps only its own group's 0.5.
  EXPECT_FLOAT_EQ(scene.ui().BuildDrawList().items[1].color.a, 0.5f);
  // Faded out completely: nothing of the group is drawn.
  outer->alpha = 0.0f;
  // Put back before the check, since a group that ignores its parents would still be drawn at 0.5.
  inner->ignoreParentGroups = false;
  EXPECT_TRUE(scene.ui().BuildDrawList().items.empty());
}

TEST(UISystem, TextTakesTheScaleOfWhatItStandsOn) {
  Transform* bar = nullptr;
  Text* label = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    bar = &Panel(r, "bar", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}}).transform();
    label = &Panel(r, "label", *bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {160, 40}}).gameObject().AddComponent<Text>();
    label->text = "P3";
    label->fontSize = 20.0f;
    label->outlineWidth = 2.0f;
  });
  // Kept as a number, measured before the bar is scaled, so the comparison holds whatever factor
  // the canvas itself applies to text.
  const float plain = scene.ui().BuildDrawList().items.at(0).fontSize;
  bar->SetLocalScale({1.5f, 1.5f, 1.0f});
  const UIDrawItem& scaled = scene.ui().BuildDrawList().items.at(0);
  EXPECT_NEAR(scaled.fontSize, plain * 1.5f, 1e-3f) << "a label on a bar drawn larger is drawn larger";
  // plain / 20 is the factor the canvas applies to a font size of 20. The outline of 2 takes that
  // same factor and then the bar's 1.5.
  EXPECT_NEAR(scaled.outlineWidth, plain / 20.0f * 2.0f * 1.5f, 1e-3f);
  bar->SetLocalScale({0.0f, 0.0f, 1.0f});
  // Either outcome is accepted at scale 0: the label is left out of the list, or it is listed with
  // a font size of 0.
  EXPECT_TRUE(scene.ui().BuildDrawList().items.empty() || scene.ui().BuildDrawList().items.at(0).fontSize == 0.0f);
}

TEST(UISystem, FilledImageCarriesItsFillAndCorners) {
  Image* bar = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    bar = &ImagePanel(r, "bar", root, {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 20}});
    bar->type = Image::Type::Filled;
    bar->fillMethod = FillMethod::Horizontal;
  });
  bar->fillAmount = 1.7f;  // a loading bar overshooting its end
  const UIDrawItem& item = scene.ui().BuildDrawList().items.at(0);
  EXPECT_TRUE(item.filled);
  // An amount of 1.7 is cut to 1 in the draw item.
  EXPECT_EQ(item.fillAmount, 1.0f);
  EXPECT_EQ(item.corners[0], (Vector2{100, 50}));
  // The opposite corner is position plus size: 100 + 400 = 500 and 50 + 20 = 70.
  EXPECT_EQ(item.corners[2], (Vector2{500, 70}));
  scene.Resize(960, 540);
  // The smaller screen halves the layout, so (500, 70) becomes (250, 35).
  EXPECT_EQ(scene.ui().BuildDrawList().items.at(0).corners[2], (Vector2{250, 35}));
}
