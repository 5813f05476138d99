/*
 * Each test builds its own scene in a harness, steps frames so that the components start, acts
 * through taps, drags or direct calls, and then steps simulated time before it reads the result.
 * Waits for a scene change have a time limit, so a load that never finishes fails the test instead
 * of hanging it. The menu and intro tests also cross scene loads, where the GameSettingsData
 * record carries choices from one scene to the next. The carousel and pause tests work on small
 * hand-built canvases whose sizes give round numbers for the expected positions.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/video/VideoPlayer.h"
#include "game/menu/ChangeScenes.h"
#include "game/menu/VerticalCarouselSelect.h"
#include "game/services/VideoManager.h"
#include "game/ui/PauseAnimation.h"
#include "tests/game/menu/MenuFixture.h"

using menutest::MenuScene;

TEST(MenuFlow, LoadingBarFollowsProgressAndIsFullAtNinetyPercent) {
  struct Case {
    float progress, fill;
  };
  // The expected fill is progress divided by 0.9 and capped at 1: 0.45 gives 0.5, 0.9 gives 1, and
  // 1.0 still gives 1 instead of about 1.11.
  for (Case c : {Case{0.0f, 0.0f}, Case{0.45f, 0.5f}, Case{0.9f, 1.0f}, Case{1.0f, 1.0f}})
    EXPECT_FLOAT_EQ(SceneLoader::FillFor(c.progress), c.fill) << c.progress;
}

TEST(MenuFlow, ComingSoonForModesBeyondThePlayableOnes) {
  MenuScene menu;
  auto& panel = menu.runtime().CreateObject("ComingSoon");
  menu.controller->comingSoonPanel = &panel;
  // Index 1 has a board, so the panel must be hidden and the preview must change to its sprite;
  // index 5 lies past the playable modes and must show the panel. Calling them in this order
  // proves that the second call switches the panel on.
  menu.controller->SwapPreviewImageAndText(1);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(menu.controller->GetCurrentPreviewSprite()->name, "lava");
  menu.controller->SwapPreviewImageAndText(5);
  EXPECT_TRUE(panel.activeSelf());
}

TEST(MenuFlow, PlayLoadsTheChosenBoardAndTheMenuComesBackWithOneRecordAndOneLoader) {
  MenuScene menu(2);
  menu.record->UpdateModeSceneIndex(1);  // Vudid Od Udid
  // One tap for each of the two players; the record must later hold two character assignments.
  menu.Tap(MenuScene::SlotAt(2));
  menu.Tap(MenuScene::SlotAt(3));
  menu.play->onClick.Invoke();
  ASSERT_TRUE(menu.h.StepUntil([&] { return menu.runtime().scenes().GetActiveScene().name == "FloorIsLava"; }, 2.0f));
  // The record is looked up through the runtime after the load, which proves that it can still be
  // reached from the board scene.
  GameSettingsData* record = GameSettingsData::Instance(menu.runtime());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->playerCharacters.size(), 2u);

  // Restart keeps the assignments.
  menu.runtime().CreateObject("Controls").AddComponent<ChangeScenes>().Restart();
  // Restart reloads the board, and these frames let the reload finish before the assignments are
  // counted again.
  menu.h.Frames(10);
  EXPECT_EQ(GameSettingsData::Instance(menu.runtime())->playerCharacters.size(), 2u);

  menu.runtime().CreateObject("Controls").AddComponent<ChangeScenes>().GoHome();
  ASSERT_TRUE(menu.h.StepUntil([&] { return menu.runtime().scenes().GetActiveScene().name == "Menu"; }, 2.0f));
  menu.h.Frames(2);
  // Coming home builds the menu scene a second time, so a record or loader that outlived the board
  // could now have a twin. One of each must remain.
  EXPECT_EQ(menu.runtime().FindObjectsOfType<GameSettingsData>().size(), 1u);
  EXPECT_EQ(menu.runtime().FindObjectsOfType<SceneLoader>().size(), 1u);
  record = GameSettingsData::Instance(menu.runtime());
  // Going home clears the character assignments, so players choose again, but keeps the player
  // count and the chosen mode.
  EXPECT_TRUE(record->playerCharacters.empty());
  EXPECT_EQ(record->playerCount, 2);
  EXPECT_EQ(record->modeSceneIndex, 1);
  // The new menu's play button starts the chosen board.
  menu.record = record;
  menu.Tap(MenuScene::SlotAt(0));
  menu.Tap(MenuScene::SlotAt(1));
  menu.play->onClick.Invoke();
  EXPECT_TRUE(menu.h.StepUntil([&] { return menu.runtime().scenes().GetActiveScene().name == "FloorIsLava"; }, 2.0f));
}

TEST(MenuFlow, TogglingSettingsTwiceLeavesEverythingClosed) {
  MenuScene menu;
  auto& mixer = menu.runtime().GetService<pb::AudioMixer>();
  menu.h.Seconds(1.0f);  // the scene's own opening of the filter is over
  menu.controller->ToggleSettings();
  menu.h.Seconds(1.0f);
  // Starting at 0 means that a read which wrote nothing would fail the check for 500. Likewise,
  // the 500 left over from the first read would fail the later check for 22000.
  float cutoff = 0;
  mixer.GetFloat("CutoffFreq", cutoff);
  EXPECT_NEAR(cutoff, 500.0f, 1.0f);
  // While settings are open the fade image takes pointer hits, which keeps them from the menu
  // behind it; once closed it must let them through again.
  EXPECT_TRUE(menu.fade->raycastTarget);
  EXPECT_NEAR(menu.controller->sfx->anchoredPosition().x, -160.0f, 0.01f);
  menu.controller->ToggleSettings();
  menu.h.Seconds(1.0f);
  mixer.GetFloat("CutoffFreq", cutoff);
  EXPECT_NEAR(cutoff, 22000.0f, 1.0f);
  EXPECT_FALSE(menu.fade->raycastTarget);
  EXPECT_NEAR(menu.fade->color.a, 0.0f, 1e-4f);
  // Closed, the two buttons rest at different offsets, 160 and 320. Open, sfx sits at -160, so the
  // second toggle has to bring it back across the full 320 units.
  EXPECT_NEAR(menu.controller->sfx->anchoredPosition().x, 160.0f, 0.01f);
  EXPECT_NEAR(menu.controller->music->anchoredPosition().x, 320.0f, 0.01f);
}

namespace {

// A carousel of `entries` entries 100 units apart in a 100-unit-high viewport.
struct CarouselScene {
  pb::Harness h{3};
  VerticalCarouselSelect* carousel = nullptr;
  pb::ScrollRect* scroll = nullptr;
  std::vector<std::int32_t> reports;
  // The listeners below capture this, so the scene has to stay at one address while its carousel
  // can still report.
  explicit CarouselScene(int entries) {
    h->screen().width = 1920;
    h->screen().height = 1080;
    h.Build("Carousel", [&](pb::Runtime& r) {
      pb::GameObject& root = r.CreateObject("Canvas");
      root.AddComponent<pb::Canvas>();
      root.AddComponent<pb::GraphicRaycaster>();
      auto& view = menutest::Rect(r, "View", root.transform(), {0, 0}, {300, 100});
      view.gameObject().AddComponent<pb::Image>();
      scroll = &view.gameObject().AddComponent<pb::ScrollRect>();
      scroll->horizontal = false;
      // Unrestricted movement means the scroll rect neither clamps nor springs back, so any
      // settling onto an entry is the carousel's own work.
      scroll->movementType = pb::ScrollRect::MovementType::Unrestricted;
      auto& content = menutest::Rect(r, "Content", view.transform(), {0, 0}, {300, 100.0f * entries});
      // Entries are laid out from top to bottom around the content's middle. With five, entry 0 is
      // at (2 - 0) * 100 = 200 and entry 4 at -200; with four, they run from 150 to -150.
      for (int i = 0; i < entries; ++i)
        menutest::Rect(r, "Entry" + std::to_string(i), content.transform(),
                       {0, (static_cast<float>(entries - 1) / 2.0f - static_cast<float>(i)) * 100.0f}, {300, 100});
      auto& centre = menutest::Rect(r, "Centre", view.transform(), {0, 0}, {10, 10});
      scroll->content = &content;
      carousel = &view.gameObject().AddComponent<VerticalCarouselSelect>();
      carousel->scrollRect = scroll;
      carousel->content = &content.gameObject();
      carousel->contentCenter = &centre.gameObject();
      carousel->raycaster = root.GetComponent<pb::GraphicRaycaster>();
      carousel->selectionChanged.AddListener([this](std::int32_t i) { reports.push_back(i); });
      // Scrolling reaches the carousel through this listener. It reads the carousel pointer when
      // it fires, so the pointer must be set before anything scrolls.
      scroll->onValueChanged.AddListener([this](pb::Vector2) { carousel->UpdateSelectItemsOrder(); });
    });
  }
};

}  // namespace

TEST(Carousel, SnapPositionsAndTheFirstSilentReport) {
  CarouselScene five(5);
  five.h.Frames(1);
  // A snap position is the content offset that brings an entry to the centre, hence the entry's
  // own offset negated: entry 0 at 200 needs -200. The list therefore rises with the index.
  EXPECT_EQ(five.carousel->yPositionsOfItems, (std::vector<float>{-200, -100, 0, 100, 200}));
  CarouselScene four(4);
  four.h.Frames(1);
  EXPECT_EQ(four.carousel->yPositionsOfItems, (std::vector<float>{-150, -50, 50, 150}));
  // With an even count no entry lies in the middle, so the start is the upper of the two middle
  // ones: index 1 of four, at -50.
  EXPECT_FLOAT_EQ(pb::RectTransform::Of(*four.carousel->content).anchoredPosition().y, -50.0f);
  five.reports.clear();
  five.h.Seconds(0.2f);
  ASSERT_FALSE(five.reports.empty());
  // No input has been given, so the first report names the starting entry, index 2 of five.
  EXPECT_EQ(five.reports.front(), 2);
}

TEST(Carousel, AFlickIsLimitedAndTheReleaseSnapsOntoAnEntry) {
  CarouselScene c(5);
  c.h.Seconds(0.3f);
  c.scroll->velocity = {0, 900};
  c.h.Frames(1);
  EXPECT_LE(c.scroll->velocity.y, 300.0f);
  // The lower bound shows that the flick is cut to the limit and not stopped; the gap between 250
  // and 300 leaves room for a frame of slowing.
  EXPECT_GT(c.scroll->velocity.y, 250.0f);
  // A drag of just over one entry upwards, then let go.
  c.h.input().Drag({{960, 540}, {960, 660}}, 30);
  // Long enough for the leftover speed to die down and for the snap tween to finish.
  c.h.Seconds(4.0f);
  EXPECT_TRUE(c.carousel->hasTweened);
  const std::int32_t selected = c.carousel->currentSelected;
  // The flick before the drag may also have moved the content, so the test asks only that the
  // start entry was left, not which one was reached.
  EXPECT_NE(selected, 2);
  EXPECT_FLOAT_EQ(pb::RectTransform::Of(*c.carousel->content).anchoredPosition().y, c.carousel->PositionOf(selected));
  EXPECT_EQ(c.reports.back(), selected);
}

TEST(PauseOverlay, OpensInStaggerAndTheFirstToggleCloses) {
  pb::Harness h(2);
  PauseAnimation* pause = nullptr;
  h.Build("Board", [&](pb::Runtime& r) {
    pb::GameObject& root = r.CreateObject("Canvas");
    root.AddComponent<pb::Canvas>();
    auto& overlay = menutest::Rect(r, "Pause", root.transform(), {0, 0}, {1280, 720});
    overlay.gameObject().AddComponent<pb::Image>();
    pause = &overlay.gameObject().AddComponent<PauseAnimation>();
    // With these values home moves from 0.1 s to 0.6 s and rules cannot start before 0.2 s, which
    // fixes the sampling times used below.
    pause->duration = 0.5f;
    pause->buttonDelays = 0.1f;
    pause->home = &menutest::Rect(r, "Home", overlay.transform(), {0, 0}, {200, 80});
    pause->rules = &menutest::Rect(r, "Rules", overlay.transform(), {0, 0}, {200, 80});
    pause->sfx = &menutest::Rect(r, "Sfx", overlay.transform(), {0, 0}, {100, 80});
    pause->music = &menutest::Rect(r, "Music", overlay.transform(), {0, 0}, {100, 80});
    pause->exitBtn = &r.CreateObject("Exit", &overlay.transform());
  });
  // The overlay starts out open, so the first toggle closes it. This frame lets the component
  // start before it is toggled.
  h.Frames(1);
  pause->Toggle();  // closes
  h.Seconds(1.0f);
  EXPECT_FALSE(pause->paused);
  EXPECT_FALSE(pause->exitBtn->activeSelf());
  // 200 is the closed position of the buttons, and the opening checks below measure against it.
  EXPECT_FLOAT_EQ(pause->home->anchoredPosition().x, 200.0f);
  EXPECT_FLOAT_EQ(pause->music->anchoredPosition().x, 200.0f);
  EXPECT_FALSE(pause->fadeBackground->raycastTarget);

  pause->Toggle();  // opens
  h.Seconds(0.15f);
  EXPECT_LT(pause->home->anchoredPosition().x, 200.0f);      // moving since 0.1 s
  EXPECT_FLOAT_EQ(pause->rules->anchoredPosition().x, 200.0f);  // not before 0.2 s
  // This brings the time since opening to 0.85 s, past the end of home's slide at 0.6 s. Sfx ends
  // at -100 and not 0.
  h.Seconds(0.7f);
  EXPECT_FLOAT_EQ(pause->home->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(pause->sfx->anchoredPosition().x, -100.0f);
  EXPECT_TRUE(pause->fadeBackground->raycastTarget);
  EXPECT_TRUE(pause->exitBtn->activeSelf());

  // This sends the buttons back to their closed position but leaves the overlay paused and its
  // background still taking pointer hits, unlike a closing toggle.
  pause->SlideInSilent();
  h.Seconds(1.0f);
  EXPECT_TRUE(pause->paused);
  EXPECT_TRUE(pause->fadeBackground->raycastTarget);
  EXPECT_FLOAT_EQ(pause->rules->anchoredPosition().x, 200.0f);
}

TEST(IntroVideo, PlaysOnTheFirstVisitOnly) {
  pb::Harness h(2);
  GameSettingsData* record = nullptr;
  auto build = [&](pb::Runtime& r) {
    // The builder runs on each load of the menu. The record is made only when none exists, so the
    // flag set on the first visit is still there on the second.
    if (!GameSettingsData::Instance(r)) record = &r.CreateObject("Record").AddComponent<GameSettingsData>();
    r.CreateObject("AudioManager").AddComponent<AudioManager>();
    auto& layer = r.CreateObject("VideoLayer");
    auto& video = r.CreateObject("Intro", &layer.transform());
    auto& player = video.AddComponent<pb::VideoPlayer>();
    player.playOnAwake = false;
    player.clip = std::make_shared<pb::VideoClip>();
    player.clip->length = 1.0f;
    auto& manager = video.AddComponent<VideoManager>();
    // The end of the video is what marks the cutscene as played; without this listener the second
    // load would play it again.
    manager.OnEndedEvent.AddListener([&r] {
      if (auto* rec = GameSettingsData::Instance(r)) rec->SetCutscenePlayed();
    });
  };
  h->scenes().Register("Menu", build);
  h->scenes().LoadNow("Menu");
  h.Frames(1);
  EXPECT_TRUE(h.Logged("True"));
  float music = 0;
  h->GetService<pb::AudioMixer>().GetFloat("MusicVolume", music);
  // The music is turned down to -80 dB, in effect silent, while the intro plays.
  EXPECT_FLOAT_EQ(music, -80.0f);
  // The clip lasts one second, so two seconds cover its end and the event that sets the flag.
  h.Seconds(2.0f);
  ASSERT_TRUE(record->cutscenePlayed);
  h->scenes().LoadNow("Menu");
  h.Frames(1);
  EXPECT_TRUE(h.Logged("False"));
  // On the second visit the whole layer that holds the video is removed, not just the player.
  EXPECT_FALSE(h->Find("VideoLayer"));
}
