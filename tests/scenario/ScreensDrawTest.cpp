// Screens a player reaches by tapping, drawn offscreen as they would see them: the pause
// overlay and its rules page on a board, and the menu's settings panel. Each test taps its
// way there at set times and probes the picture. With PB_SHOTS_DIR set, the pictures are kept
// there for a person to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameRunner.h"
#include "engine/core/Runtime.h"
#include "engine/image/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PauseAnimation.h"
#include "tests/support/DrawnScene.h"

namespace {

// Taps the centre of the named object when the game clock passes each time.
class Director : public pb::Behaviour {
 public:
  std::vector<std::pair<float, std::string>> taps;

 protected:
  void Update() override {
    while (next_ < taps.size() && runtime().time().time() >= taps[next_].first) {
      if (pb::GameObject* o = runtime().Find(taps[next_].second))
        if (auto* rect = o->GetComponent<pb::RectTransform>())
          runtime().input().script().Tap(rect->screenRect().center());
      ++next_;
    }
  }

 private:
  std::size_t next_ = 0;
};

struct Shot {
  std::unique_ptr<pb::test::DrawnScene> drawn;
  std::shared_ptr<pb::Texture> image;
  pb::Runtime& runtime() { return drawn->runtime(); }
};

// Runs `scene` offscreen at `size`, tapping as told, and returns the frame at `at` seconds.
Shot Draw(const std::string& scene, pb::Vector2 size, std::vector<std::pair<float, std::string>> taps, float at,
          const std::string& keepAs) {
  Shot shot;
  shot.drawn = std::make_unique<pb::test::DrawnScene>(size, 4, at, keepAs);
  if (!shot.drawn->Open()) return shot;
  pb::Runtime& runtime = shot.runtime();
  GameRunner::RegisterScenes(runtime);
  if (scene != "Menu") GameRunner::MakeSettingsRecord(runtime, 4);
  pb::GameObject& director = runtime.CreateObject("Director");
  director.AddComponent<Director>().taps = std::move(taps);
  runtime.DontDestroyOnLoad(director);
  shot.image = shot.drawn->Run(scene);
  return shot;
}

// How dark the picture is on average along its middle row (0 black .. 1 white).
float MiddleBrightness(const pb::Texture& image) {
  float sum = 0.0f;
  for (int x = 0; x < image.width; ++x) {
    pb::Color c = image.GetPixel(x, image.height / 2);
    sum += (c.r + c.g + c.b) / 3.0f;
  }
  return sum / static_cast<float>(image.width);
}

}  // namespace

TEST(ScreensDraw, PauseDimsTheBoardAndShowsItsButtonsThenTheRulesPage) {
  for (pb::Vector2 size : {pb::Vector2{640, 360}, pb::Vector2{360, 640}}) {
    const std::string shape = size.x > size.y ? "landscape" : "portrait";
    Shot board = Draw("PirateIsland", size, {}, 1.5f, "board-" + shape);
    if (!board.drawn->opened()) PB_SKIP_UNLESS_CI("no GL context: " << board.drawn->error());
    ASSERT_TRUE(board.image);
    Shot paused = Draw("PirateIsland", size, {{0.5f, "PauseButton"}}, 1.5f, "pause-" + shape);
    ASSERT_TRUE(paused.image);
    auto* overlay = paused.runtime().FindObjectOfType<PauseAnimation>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->paused);
    EXPECT_TRUE(overlay->exitBtn->activeSelf());
    EXPECT_NE(paused.runtime().Find("Resume"), nullptr);
    EXPECT_LT(MiddleBrightness(*paused.image), MiddleBrightness(*board.image) * 0.6f) << shape;
    // The home button has slid fully onto the screen.
    const pb::Rect home = overlay->home->screenRect();
    EXPECT_LE(home.x + home.width, size.x + 1.0f) << shape;
    Shot rules = Draw("PirateIsland", size, {{0.5f, "PauseButton"}, {1.2f, "Rules"}}, 1.6f, "rules-" + shape);
    ASSERT_TRUE(rules.image);
    pb::GameObject* page = rules.runtime().Find("RulesPage");
    EXPECT_NE(page, nullptr) << "the rules page did not open, " << shape;
  }
}

TEST(ScreensDraw, TheMenuOpensOnItsIntroAndTheSettingsPanelMuffles) {
  Shot intro = Draw("Menu", {640, 360}, {}, 2.5f, "menu-intro");
  if (!intro.drawn->opened()) PB_SKIP_UNLESS_CI("no GL context: " << intro.drawn->error());
  ASSERT_TRUE(intro.image);
  // Skip the intro, then open the settings.
  Shot settings = Draw("Menu", {640, 360}, {{0.3f, "IntroLayer"}, {3.0f, "Settings"}}, 4.5f, "menu-settings");
  ASSERT_TRUE(settings.image);
  pb::GameObject* music = settings.runtime().Find("MusicRow");
  ASSERT_NE(music, nullptr);
  const pb::Rect row = music->GetComponent<pb::RectTransform>()->screenRect();
  EXPECT_LE(row.x + row.width, 641.0f);  // slid in from the right edge
  EXPECT_GT(row.x, 320.0f);
}
