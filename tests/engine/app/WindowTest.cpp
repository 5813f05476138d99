// The window build without a display, and the screenshot path end to end.
#include <gtest/gtest.h>

#include "tests/support/SkipUnlessCi.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/TestCard.h"
#include "engine/render/PngFile.h"

namespace pb {
namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
 public:
  void Unset(const char* name) {
    Remember(name);
    unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  void Remember(const char* name) {
    const char* v = std::getenv(name);
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// No display of any kind for the test's length.
void WithoutDisplay(ScopedEnvironment& env) {
  env.Unset("DISPLAY");
  env.Unset("WAYLAND_DISPLAY");
  env.Unset("SDL_VIDEODRIVER");
}

// A small screenshot run, which needs no display.
ApplicationOptions Screenshot(const std::string& file, float at) {
  ApplicationOptions options;
  options.screenshotPath = ::testing::TempDir() + file;
  options.screenshotAt = at;
  options.window.width = 320;
  options.window.height = 180;
  return options;
}

TEST(NoDisplay, OpeningAWindowSaysSoInOneLineAndSuggestsHeadless) {
  ScopedEnvironment env;
  WithoutDisplay(env);
  Application app({});
  EXPECT_FALSE(app.Open({}));
  EXPECT_TRUE(app.noDisplay());
  EXPECT_NE(app.error().find("display"), std::string::npos) << app.error();
  EXPECT_NE(app.error().find("--headless"), std::string::npos) << app.error();
  EXPECT_EQ(app.error().find('\n'), std::string::npos);
}

TEST(NoDisplay, AScreenshotNeedsNoDisplay) {
  ScopedEnvironment env;
  WithoutDisplay(env);
  ApplicationOptions options = Screenshot("pb_app_shot.png", 0.25f);
  Application app(options);
  if (!app.Open({})) PB_SKIP_UNLESS_CI(app.error());
  RegisterTestCard(app.runtime());
  EXPECT_EQ(app.Run("TestCard"), 0);
  // Game time at the saved frame is what was asked for, at a fixed 1/60 s a frame.
  EXPECT_NEAR(app.runtime().time().time(), 0.25f, 1.0f / 120.0f);
  std::string error;
  auto image = PngFile::Read(options.screenshotPath, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 320);
  EXPECT_EQ(image->height, 180);
  std::remove(options.screenshotPath.c_str());
}

TEST(Application, AnUnknownSceneIsAnErrorNotAnEmptyWindow) {
  ApplicationOptions options;
  options.window.hidden = true;
  options.window.width = 160;
  options.window.height = 90;
  options.window.offscreenWithoutDisplay = true;
  Application app(options);
  if (!app.Open({})) PB_SKIP_UNLESS_CI(app.error());
  EXPECT_NE(app.Run("NoSuchBoard"), 0);
}

TEST(Application, TheFirstSceneIsBuiltWhileTheWindowOpensAndNotBuiltAgain) {
  ScopedEnvironment env;
  WithoutDisplay(env);
  ApplicationOptions options = Screenshot("pb_app_prepared.png", 0.05f);
  Application app(options);
  int builds = 0;
  std::thread::id builtOn;
  int widthSeen = 0, heightSeen = 0;
  auto prepare = [&](Runtime& runtime) {
    runtime.scenes().Register("Counted", [&](Runtime& r) {
      ++builds;
      builtOn = std::this_thread::get_id();
      widthSeen = r.screen().width;
      heightSeen = r.screen().height;
      r.CreateObject("Something to build");
    });
    runtime.scenes().LoadNow("Counted");
  };
  if (!app.Open({}, prepare)) PB_SKIP_UNLESS_CI(app.error());
  EXPECT_EQ(builds, 1);
  EXPECT_NE(builtOn, std::this_thread::get_id());
  // Built at the size asked for; the window's own size is in place for the first frame.
  EXPECT_EQ(widthSeen, 320);
  EXPECT_EQ(heightSeen, 180);
  EXPECT_GT(app.runtime().screen().width, 0);
  EXPECT_EQ(app.Run("Counted"), 0);
  EXPECT_EQ(builds, 1);
  std::remove(options.screenshotPath.c_str());
}

TEST(Application, ATestCardBuiltBeforeTheRendererStillShowsItsInterface) {
  ScopedEnvironment env;
  WithoutDisplay(env);
  ApplicationOptions options = Screenshot("pb_app_prepared_card.png", 0.05f);
  // The card's own size, where its layout is known to leave the panel's left side bare.
  options.window.width = 1280;
  options.window.height = 720;
  Application app(options);
  auto prepare = [](Runtime& runtime) {
    RegisterTestCard(runtime);
    runtime.scenes().LoadNow("TestCard");
  };
  if (!app.Open({}, prepare)) PB_SKIP_UNLESS_CI(app.error());
  EXPECT_EQ(app.Run("TestCard"), 0);
  std::string error;
  auto image = PngFile::Read(options.screenshotPath, &error);
  ASSERT_TRUE(image) << error;
  // The title panel, drawn from the card's own interface list.
  TestCardLayout l = TestCardLayout::For(image->width, image->height);
  // The card lays out from the bottom up; the picture's rows run from the top down.
  Color panel = image->GetPixel(static_cast<int>(l.titlePanel.x + 10),
                                image->height - 1 - static_cast<int>(l.titlePanel.y + l.titlePanel.height * 0.5f));
  EXPECT_NEAR(panel.r, TestCardLayout::kPanelColor.r, 0.05f);
  EXPECT_NEAR(panel.g, TestCardLayout::kPanelColor.g, 0.05f);
  EXPECT_NEAR(panel.b, TestCardLayout::kPanelColor.b, 0.05f);
  std::remove(options.screenshotPath.c_str());
}

}  // namespace
}  // namespace pb
