// Interface text laid out ahead of the first frame, on the CPU.
#include <gtest/gtest.h>

#include "tests/support/SkipUnlessCi.h"

#include "engine/render/TextPreparation.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UIPass.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIScene.h"

namespace pb {
namespace {

// The labels on screen are laid out with every glyph they need, so drawing them rasterizes
// nothing more; a label switched off is left alone, and the result is handed over once.
TEST(TextPreparation, LabelsOnScreenAreLaidOutAheadAndHandedOverOnce) {
  if (!TextRenderer().fontsLoaded()) PB_SKIP_UNLESS_CI("DejaVu Sans is not installed");
  Text* hidden = nullptr;
  test::UIScene scene([&](Runtime& r, Transform& root) {
    Text& label = test::Panel(r, "label", root, {.size = {600, 100}}).gameObject().AddComponent<Text>();
    label.text = "Round 2 \xF0\x9F\x8E\xB2";
    label.fontSize = 40;
    label.outlineColor = Color::black();
    label.outlineWidth = 2;
    hidden = &test::Panel(r, "hidden", root, {.size = {600, 100}}).gameObject().AddComponent<Text>();
    hidden->text = "Qxz";
    hidden->gameObject().SetActive(false);
  });
  PrepareSceneText(scene.runtime());
  std::unique_ptr<TextRenderer> text = TakePreparedText(scene.runtime());
  ASSERT_TRUE(text);
  EXPECT_FALSE(TakePreparedText(scene.runtime()));

  const unsigned coverage = text->coverageAtlas().version();
  EXPECT_GT(coverage, TextRenderer().coverageAtlas().version());
  for (const UIDrawItem& item : scene.ui().BuildDrawList().items) UIPass::PrepareText(*text, item);
  EXPECT_EQ(text->coverageAtlas().version(), coverage) << "every glyph of the label was there already";

  hidden->gameObject().SetActive(true);
  for (const UIDrawItem& item : scene.ui().BuildDrawList().items) UIPass::PrepareText(*text, item);
  EXPECT_GT(text->coverageAtlas().version(), coverage) << "the hidden label's letters were not laid out";
}

}  // namespace
}  // namespace pb
