// The test card drawn offscreen at 1280x720, looked at through probe points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/TestCard.h"
#include "engine/camera/Camera.h"
#include "engine/render/PngFile.h"
#include "tests/engine/render/OffscreenGl.h"

namespace pb {
namespace {

using test::ColorDistance;
using test::OffscreenGl;

class TestCardRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gl_ = new OffscreenGl(1280, 720);
    if (!gl_->ok()) return;
    RegisterTestCard(gl_->runtime());
    gl_->runtime().scenes().LoadNow("TestCard");
    // Only the frame looked at needs drawing.
    gl_->renderer().drawing = false;
    gl_->Frames(59);
    gl_->renderer().drawing = true;
    image_ = gl_->Snapshot();
    std::string path = ::testing::TempDir() + "testcard.png";
    PngFile::Write(path, *image_, true);
    std::printf("test card written to %s\n", path.c_str());
  }
  static void TearDownTestSuite() {
    image_.reset();
    delete gl_;
    gl_ = nullptr;
  }
  void SetUp() override { PB_REQUIRE_GL(*gl_); }

  static Color At(Vector2 p) { return image_->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
  static Color At(Rect r) { return At(r.center()); }
  static TestCardLayout layout() { return TestCardLayout::For(image_->width, image_->height); }
  static Vector2 Project(Vector3 world) {
    Camera* camera = Camera::main(gl_->runtime());
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  static OffscreenGl* gl_;
  static std::shared_ptr<Texture> image_;
};

OffscreenGl* TestCardRender::gl_ = nullptr;
std::shared_ptr<Texture> TestCardRender::image_;

TEST_F(TestCardRender, BackgroundIsTheCameraSkyColour) {
  Camera* camera = Camera::main(gl_->runtime());
  // Halfway up the sky gradient is the camera's own colour; the top is lighter.
  Color middle = camera->backgroundColor;
  Color top = At(Vector2{640, 715});
  EXPECT_GT(top.b, 0.7f);
  EXPECT_GT(top.b, top.r);
  EXPECT_LT(ColorDistance(top, Color::Lerp(middle, Color::white(), 0.12f)), 0.06f) << top.r << " " << top.g << " " << top.b;
}

TEST_F(TestCardRender, LitBoxShowsItsColourBrighterOnTopThanInItsOwnShadowSide) {
  GameObject* box = gl_->runtime().Find("LitBox");
  ASSERT_NE(box, nullptr);
  Vector3 c = box->transform().position();
  Color top = At(Project(c + Vector3{0, 0.5f, 0}));
  // Vermillion: red well above green and blue.
  EXPECT_GT(top.r, 0.6f);
  EXPECT_GT(top.r, top.g + 0.2f);
  EXPECT_GT(top.r, top.b + 0.3f);
  // The floor right behind the box (away from the sun) lies in its shadow.
  GameObject* floor = gl_->runtime().Find("Floor");
  ASSERT_NE(floor, nullptr);
  Color open = At(Project({-2.4f, 0.0f, 3.6f}));
  Color shaded = At(Project(c + Vector3{0.75f, -0.5f, 0.9f}));
  EXPECT_LT(shaded.r + shaded.g + shaded.b, 0.85f * (open.r + open.g + open.b))
      << "shaded " << shaded.r << "," << shaded.g << "," << shaded.b << " open " << open.r << "," << open.g << "," << open.b;
}

TEST_F(TestCardRender, RoundedPanelIsDrawnWithItsColourAndRoundCorners) {
  TestCardLayout l = layout();
  Color panel = At(Vector2{l.titlePanel.x + 10, l.titlePanel.y + l.titlePanel.height * 0.5f});
  EXPECT_LT(ColorDistance(panel, TestCardLayout::kPanelColor), 0.05f);
  // The very corner pixel is outside the 22 px rounding: it shows what is behind.
  Color corner = At(Vector2{l.titlePanel.x + 1, l.titlePanel.y + l.titlePanel.height - 2});
  EXPECT_GT(ColorDistance(corner, TestCardLayout::kPanelColor), 0.08f);
}

TEST_F(TestCardRender, EmojiImageIsInColour) {
  TestCardLayout l = layout();
  // Somewhere in the octopus' cell there are strongly coloured pixels, unlike the panel.
  Rect cell = l.emojiCells[0];
  int saturated = 0;
  for (int y = static_cast<int>(cell.y); y < static_cast<int>(cell.y + cell.height); ++y)
    for (int x = static_cast<int>(cell.x); x < static_cast<int>(cell.x + cell.width); ++x) {
      Color c = image_->GetPixel(x, y);
      float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
      if (hi - lo > 0.4f) ++saturated;
    }
  EXPECT_GT(saturated, static_cast<int>(cell.width * cell.height * 0.15f));
}

TEST_F(TestCardRender, LabelsHaveTextPixelsInsideTheirRectangles) {
  TestCardLayout l = layout();
  struct Case {
    const char* name;
    Rect rect;
  } cases[] = {{"title 44 px", l.titleLabel}, {"subtitle 26 px", l.subtitleLabel}, {"small 16 px", l.smallLabel}};
  for (const Case& c : cases) {
    int ink = 0, partial = 0;
    for (int y = static_cast<int>(c.rect.y); y < static_cast<int>(c.rect.y + c.rect.height); ++y)
      for (int x = static_cast<int>(c.rect.x); x < static_cast<int>(c.rect.x + c.rect.width); ++x) {
        float d = ColorDistance(image_->GetPixel(x, y), TestCardLayout::kPanelColor);
        if (d > 0.5f) ++ink;
        else if (d > 0.1f) ++partial;  // anti-aliased edges
      }
    EXPECT_GT(ink, 40) << c.name;
    EXPECT_GT(partial, 20) << c.name;
  }
}

TEST_F(TestCardRender, RadialFillCoversSixtyPercentClockwiseFromTheTop) {
  Rect r = layout().radialFill;
  Vector2 c = r.center();
  float radius = r.width * 0.5f - 10 - 12;  // inside the fill disc, clear of the label
  auto probe = [&](float turn) {
    float angle = 3.14159265f * 0.5f - turn * 2.0f * 3.14159265f;  // clockwise from the top
    return At(Vector2{c.x + std::cos(angle) * radius, c.y + std::sin(angle) * radius});
  };
  EXPECT_LT(ColorDistance(probe(0.1f), TestCardLayout::kFillColor), 0.08f);
  EXPECT_LT(ColorDistance(probe(0.5f), TestCardLayout::kFillColor), 0.08f);
  EXPECT_GT(ColorDistance(probe(0.7f), TestCardLayout::kFillColor), 0.25f);
  EXPECT_GT(ColorDistance(probe(0.9f), TestCardLayout::kFillColor), 0.25f);
}

TEST_F(TestCardRender, FadedGroupLetsTheSkyShowThrough) {
  TestCardLayout l = layout();
  Rect p = l.fadedPanel;
  Color through = At(Vector2{p.x + 6, p.y + p.height * 0.5f});
  // A dark panel at 0.9 x 45% over a light sky: clearly darker, still clearly bluish.
  Color sky = At(Vector2{p.x - 20, p.y + p.height * 0.5f});
  EXPECT_LT(through.r + through.g + through.b, sky.r + sky.g + sky.b - 0.3f);
  EXPECT_GT(through.b, 0.3f);
}

}  // namespace
}  // namespace pb
