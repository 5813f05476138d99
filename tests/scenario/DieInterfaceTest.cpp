// The die's part of the in-game screen: the thrown value beside the left bar and the fairness
// panel, played through taps headless, and drawn offscreen on both boards, wide and tall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameRunner.h"
#include "content/scenes/Scenes.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/image/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/die/AddRandomForce.h"
#include "game/die/DiceReader.h"
#include "game/die/DieManager.h"
#include "game/board/movementManager.h"
#include "game/board/tile.h"
#include "engine/ui/Button.h"
#include "game/ui/DieFairnessPanel.h"
#include "tests/support/DrawnScene.h"

namespace {

enum class Show { ThrownValue, FairnessPanel };

// Kept across the board's load. Once the die lies in its tray it ends a roll there, so the
// reader reads it as after any throw (the turn starts, the value pops up); for the panel it
// first gives the game a history of throws, then opens the panel as its button would.
class Stage : public pb::Behaviour {
 public:
  Show show = Show::ThrownValue;
  bool done = false;

 protected:
  void Update() override {
    if (done || runtime().time().time() < 1.0f) return;
    AddRandomForce* thrower = AddRandomForce::Instance(runtime());
    if (!thrower || !thrower->diceScript) return;
    done = true;
    if (show == Show::ThrownValue) {
      thrower->rerolled = true;
      return;
    }
    const int history[] = {5, 2, 6, 1, 3, 3, 4, 6, 2, 5, 1, 4, 6, 6, 3, 2, 5, 1, 4, 2,
                           3, 6, 5, 1, 1, 4, 2, 6, 3, 5, 4, 2, 6, 1, 5, 3, 2, 4, 6, 5};
    for (int face : history) thrower->diceScript->tally.Add(face);
    if (auto* panel = runtime().FindObjectOfType<DieFairnessPanel>()) panel->Open();
  }
};

struct Shot {
  const char* board;
  Show show;
  pb::Vector2 size;
};

std::string Name(const Shot& s) {
  return std::string(s.board) + (s.show == Show::ThrownValue ? "-value-" : "-fairness-") +
         std::to_string(static_cast<int>(s.size.x)) + "x" + std::to_string(static_cast<int>(s.size.y));
}

// Pixels of the image inside a screen rectangle (origin bottom-left, like the screen) that
// are near `colour`.
int PixelsNear(const pb::Texture& png, pb::Rect r, float scale, pb::Color colour) {
  int near = 0;
  for (int y = static_cast<int>(r.y * scale); y < static_cast<int>((r.y + r.height) * scale); y += 2)
    for (int x = static_cast<int>(r.x * scale); x < static_cast<int>((r.x + r.width) * scale); x += 2) {
      pb::Color c = png.GetPixel(x, y);
      if (std::abs(c.r - colour.r) < 0.12f && std::abs(c.g - colour.g) < 0.12f && std::abs(c.b - colour.b) < 0.12f)
        ++near;
    }
  return near;
}

}  // namespace

// A headless island with four players, its die lying in the tray.
struct Island {
  pb::Harness h{5};
  DiceReader* reader = nullptr;
  DieManager* dice = nullptr;
  DieFairnessPanel* panel = nullptr;
  Island() {
    RegisterGameScenes(h.runtime());
    GameRunner::MakeSettingsRecord(h.runtime(), 4);
    h->scenes().LoadNow("PirateIsland");
    h.Seconds(1.0f);
    dice = h->FindObjectOfType<DieManager>();
    if (dice && dice->die) reader = dice->die->GetComponent<DiceReader>();
    panel = h->FindObjectOfType<DieFairnessPanel>();
  }
  void Tap(pb::Rect r) {
    h.input().Tap(r.center());
    h.Frames(3);
  }
  // Taps the board's first tile and waits until the die has been read.
  void Throw() {
    pb::Camera* camera = pb::Camera::main(h.runtime());
    const pb::Vector3 p = camera->WorldToScreenPoint(movementManager::Instance(h.runtime())->tiles[3]->transform().position());
    h.input().Tap({p.x, p.y});
    ASSERT_TRUE(h.StepUntil([&] { return reader->tally.Total() > 0; }, 10.0f));
  }
};

TEST(DieValueCallout, PopsUpWithTheFaceReadAndGoesAway) {
  Island island;
  ASSERT_TRUE(island.reader && island.reader->numberDisplay);
  pb::Transform& callout = island.reader->numberDisplay->transform();
  EXPECT_EQ(callout.localScale().x, 0.0f);
  island.Throw();
  int face = 0;
  for (int f = 1; f <= 6; ++f)
    if (island.reader->tally.Count(f) == 1) face = f;
  ASSERT_NE(face, 0);
  EXPECT_EQ(island.reader->numberDisplay->sprite, island.reader->numberSprites[static_cast<size_t>(face - 1)]);
  island.h.Seconds(0.5f);
  EXPECT_NEAR(callout.localScale().x, 1.0f, 0.05f);
  island.h.Seconds(2.5f);
  EXPECT_EQ(callout.localScale().x, 0.0f);
}

TEST(DieFairnessPanel, OpensAndClosesWithATapWithoutThrowingTheDie) {
  Island island;
  ASSERT_TRUE(island.panel && island.panel->openButton && island.dice);
  island.Throw();
  // The button at the corner opens the panel; the game does not take the tap as a throw.
  island.h.StepUntil([&] { return island.dice->waitingForClick && island.reader->isAvailable(); }, 60.0f);
  ASSERT_TRUE(island.dice->waitingForClick);
  island.Tap(island.panel->openButton->GetComponent<pb::RectTransform>()->screenRect());
  ASSERT_TRUE(island.panel->isOpen());
  EXPECT_TRUE(island.dice->waitingForClick);
  EXPECT_EQ(island.panel->throwCount->text, "1 throw this game");
  EXPECT_EQ(island.panel->verdict->text, DieTally::Words(DieTally::Verdict::TooFewThrows));
  // Nothing pauses: time and the game go on underneath.
  const float before = island.h->time().time();
  island.h.Seconds(1.0f);
  EXPECT_GT(island.h->time().time(), before + 0.9f);
  // A tap anywhere on it, here over the board, closes it and throws nothing.
  island.Tap({600, 200, 10, 10});
  EXPECT_FALSE(island.panel->isOpen());
  EXPECT_TRUE(island.dice->waitingForClick);
  EXPECT_EQ(island.reader->tally.Total(), 1);
  // The next tap on the board throws the die again.
  island.Tap({600, 200, 10, 10});
  EXPECT_FALSE(island.dice->waitingForClick);
}

class DieInterfaceDraws : public ::testing::TestWithParam<Shot> {};

TEST_P(DieInterfaceDraws, AsPlayersSeeIt) {
  const Shot shot = GetParam();
  pb::test::DrawnScene drawn(shot.size, 3, 1.5f, "die-" + Name(shot));
  PB_REQUIRE_DRAWN(drawn);
  pb::Runtime& runtime = drawn.runtime();
  RegisterGameScenes(runtime);
  GameRunner::MakeSettingsRecord(runtime, 4);
  pb::GameObject& stageObject = runtime.CreateObject("Stage");
  Stage& stage = stageObject.AddComponent<Stage>();
  stage.show = shot.show;
  runtime.DontDestroyOnLoad(stageObject);
  auto image = drawn.Run(shot.board);
  ASSERT_TRUE(image) << drawn.error();
  ASSERT_TRUE(stage.done);
  const float scale = static_cast<float>(image->width) / shot.size.x;

  pb::GameObject* die = runtime.FindWithTag("die");
  ASSERT_NE(die, nullptr);
  DiceReader& reader = *die->GetComponent<DiceReader>();
  ASSERT_TRUE(reader.numberDisplay);
  pb::Rect value = reader.numberDisplay->rectTransform()->screenRect();
  if (shot.show == Show::ThrownValue) {
    // The die's face, white with dark pips, fills its call-out, fully on screen.
    EXPECT_GT(value.width, 0.18f * std::min(shot.size.x, shot.size.y));
    EXPECT_GE(value.x, 0.0f);
    EXPECT_LE(value.x + value.width, shot.size.x);
    EXPECT_GE(value.y, 0.0f);
    const int white = PixelsNear(*image, value, scale, pb::Color::white());
    const int area = static_cast<int>(value.width * scale * value.height * scale / 4.0f);
    EXPECT_GT(white, area / 3) << Name(shot);
  } else {
    auto* panel = runtime.FindObjectOfType<DieFairnessPanel>();
    ASSERT_TRUE(panel && panel->isOpen());
    EXPECT_EQ(panel->throwCount->text, "40 throws this game");
    EXPECT_EQ(panel->verdict->text, DieTally::Words(DieTally::Verdict::LooksFair));
    // Each bar stands on screen, as tall as its count says: face 6 came up 8 times, face 1 only 6.
    const pb::Rect six = panel->bars[5]->screenRect(), one = panel->bars[0]->screenRect();
    EXPECT_NEAR(six.height / one.height, 8.0f / 6.0f, 0.02f);
    EXPECT_GE(six.x, 0.0f);
    EXPECT_LE(six.x + six.width, shot.size.x);
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, DieInterfaceDraws,
                         ::testing::Values(Shot{"PirateIsland", Show::ThrownValue, {640, 360}},
                                           Shot{"PirateIsland", Show::ThrownValue, {360, 640}},
                                           Shot{"PirateIsland", Show::FairnessPanel, {640, 360}},
                                           Shot{"PirateIsland", Show::FairnessPanel, {360, 640}},
                                           Shot{"StickerPox", Show::ThrownValue, {640, 360}},
                                           Shot{"StickerPox", Show::ThrownValue, {360, 640}},
                                           Shot{"StickerPox", Show::FairnessPanel, {640, 360}},
                                           Shot{"StickerPox", Show::FairnessPanel, {360, 640}}),
                         [](const auto& info) {
                           std::string n = Name(info.param);
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });
