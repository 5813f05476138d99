// The salon scene as players meet it: the opening, the choice panels and the look they give.
#include <gtest/gtest.h>

#include "app/GameRunner.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/board/tile.h"
#include "game/die/DieManager.h"
#include "game/die/DiceReader.h"
#include "game/services/GameEventLog.h"
#include "game/ui/HairSalonUI.h"

namespace {

// Each test builds its own salon, with a fixed seed, and drives it by stepping the harness. The
// listener added in the constructor keeps a pointer to this object, so it must stay where it was
// built.
struct SalonScene {
  pb::Harness h{5};
  movementManager* board = nullptr;
  std::vector<GameEvent> choices;

  // The scenes and the settings for 3 players must be in place before the load, and the board is
  // looked up only after two frames have run.
  SalonScene() {
    RegisterGameScenes(h.runtime());
    GameRunner::MakeSettingsRecord(h.runtime(), 3);
    h->scenes().LoadNow("HairSalon");
    h.Frames(2);
    board = movementManager::Instance(h.runtime());
    GameEventLog::Of(h.runtime()).AddListener([this](const GameEvent& e) {
      if (e.kind == GameEvent::Kind::Choice) choices.push_back(e);
    });
  }
  // The die manager is looked up afresh on each call and every pointer is checked, so this can be
  // polled while the scene is still opening.
  bool DieArmed() {
    DieManager* dice = h->FindObjectOfType<DieManager>();
    return dice && dice->waitingForClick && dice->dieReaderScript && dice->dieReaderScript->isAvailable();
  }
  // A failed ASSERT here leaves only this helper, not the test that called it. The three frames
  // after the tap let the interface take it in.
  void Tap(const std::string& path) {
    pb::GameObject* o = h->Find(path);
    ASSERT_NE(o, nullptr) << path;
    h->input().script().Tap(o->GetComponent<pb::RectTransform>()->screenRect().center(), pb::PointerKind::Touch);
    h.Frames(3);
  }
  // Opens the hair-style panel as a landing on a style tile does.
  void OpenStylePanel() {
    // No piece has really landed, so the flag is raised by hand. The confirmed pick is what must
    // later clear it.
    board->pseudoTurnManager->tileLogicIsBeingExecuted = true;
    board->hairStyleSelector->SetTrigger("Popup");
    h.Seconds(1.0f);
  }
};

constexpr const char* kPanel = "Canvas/Hairstyles(Clone)";
constexpr const char* kConfirm = "Canvas/Button(Clone)";

TEST(SalonOpening, TheDieIsArmedOnlyWhenTheOpeningHasRisen) {
  SalonScene s;
  ASSERT_NE(s.board, nullptr);
  EXPECT_FALSE(s.DieArmed());
  EXPECT_TRUE(s.board->tiles[0]->playersOnTile.empty()) << "the pieces are still rising";
  // The wait ends as soon as the die is armed, with 20 s as the limit.
  ASSERT_TRUE(s.h.StepUntil([&] { return s.DieArmed(); }, 20.0f));
  EXPECT_EQ(s.board->tiles[0]->playersOnTile.size(), s.board->players.size());
  // Every tile must have come to rest at the first tile's height, to within 0.001.
  for (const auto& t : s.board->tiles) EXPECT_NEAR(t->transform().position().y, s.board->tiles[0]->transform().position().y, 1e-3f);
}

// A pick on the panel, confirmed, sets the current player's look and the panels, reaches the
// trace once, and ends the landing's logic 3 s later.
TEST(SalonChoice, AConfirmedPickSetsTheLookAndEndsTheLogicThreeSecondsLater) {
  SalonScene s;
  ASSERT_TRUE(s.h.StepUntil([&] { return s.DieArmed(); }, 20.0f));
  s.OpenStylePanel();
  ASSERT_NE(s.h->Find(kPanel), nullptr);
  pb::GameObject* confirm = s.h->Find(kConfirm);
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->GetComponent<pb::Button>()->IsInteractable()) << "nothing picked yet";
  s.Tap(std::string(kPanel) + "/Card/Options/Option3/Face");
  // Option3 was marked first, so the checks below for "blue" and hairStyle2 show that the last
  // mark counts and the first leaves nothing behind.
  s.Tap(std::string(kPanel) + "/Card/Options/Option2/Face");  // a change of mind
  EXPECT_TRUE(s.board->pseudoTurnManager->tileLogicIsBeingExecuted);
  EXPECT_TRUE(s.choices.empty()) << "a mark is not yet a choice";
  s.Tap(kConfirm);
  piece& current = *s.board->GetCurrentPiece();
  EXPECT_TRUE(current.hasHairStyle);
  EXPECT_EQ(current.characteristics[0], std::optional<std::string>("blue"));
  // The cast gives null when the board's interface is of another type, so it is checked before its
  // panels are read.
  auto* ui = dynamic_cast<HairSalonUI*>(s.board->gameplayUI.get());
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->hairStyle2->activeSelf());
  EXPECT_FALSE(ui->styleCircle->activeSelf());
  EXPECT_EQ(s.h->Find(kPanel), nullptr) << "the panel has closed";
  EXPECT_EQ(s.h->Find(kConfirm), nullptr);
  // The count is asserted first because the lines below index the list. It also shows that the
  // abandoned mark was never reported.
  ASSERT_EQ(s.choices.size(), 1u);
  EXPECT_EQ(s.choices[0].category, "style");
  EXPECT_EQ(s.choices[0].option, "blue");
  EXPECT_EQ(s.choices[0].port, current.PlayerPort);
  // The two waits bracket the 3 s delay: the logic still runs after 2.8 s and has ended by 3.1 s,
  // not counting the few frames the tap itself took.
  s.h.Seconds(2.8f);
  EXPECT_TRUE(s.board->pseudoTurnManager->tileLogicIsBeingExecuted);
  s.h.Seconds(0.3f);
  EXPECT_FALSE(s.board->pseudoTurnManager->tileLogicIsBeingExecuted);
}

TEST(SalonChoice, ASecondCueWhileThePanelIsUpOpensNoSecondPanel) {
  SalonScene s;
  ASSERT_TRUE(s.h.StepUntil([&] { return s.DieArmed(); }, 20.0f));
  s.OpenStylePanel();
  // The first panel is still open and unanswered when this second trigger arrives.
  s.board->hairStyleSelector->SetTrigger("Popup");
  s.h.Seconds(1.0f);
  int panels = 0;
  // Other objects may share the tag, so only those named Face are counted. A second panel would
  // bring the count to 8.
  for (pb::GameObject* o : s.h->FindGameObjectsWithTag("AutoplayChoice"))
    if (o->name == "Face") ++panels;
  EXPECT_EQ(panels, 4) << "one panel's four options";
}

}  // namespace
