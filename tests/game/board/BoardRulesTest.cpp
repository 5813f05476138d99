// The rules table drives both the landings and the layout checker: a copy with one delay
// changed changes what a landing waits for and what a layout may hold.
#include <gtest/gtest.h>

#include <string>

#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "tests/game/board/BoardFixture.h"

using namespace boardtest;

namespace {

struct PhaseEnds {
  double logic = -1, tile = -1, interface = -1;  // seconds after the landing; -1: still waiting
};

// Lands the current player on tile 1 (of kind `kind`) and notes when each phase ends.
PhaseEnds Land(Board& b, float seconds = 8.0f) {
  b.Throw(1);
  EXPECT_TRUE(b.h.StepUntil([&] { return b.TimeOf("EXecuteTileLogicForPiece() is running") >= 0; }, 3.0f));
  const double landed = b.TimeOf("EXecuteTileLogicForPiece() is running");
  PhaseEnds ends;
  auto note = [&](bool up, double& end) {
    if (!up && end < 0) end = b.h->time().timeAsDouble() - landed;
  };
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    note(b.turns->tileLogicIsBeingExecuted, ends.logic);
    note(b.turns->tileAnimationIsPlaying, ends.tile);
    note(b.turns->tileTweenIsPlaying, ends.interface);
    b.h.Frames(1);
  }
  return ends;
}

const std::string kLayout =
    "ruleset pirateisland\nshape ellipse 8 5\n"
    "tiles normal removetoken token normal normal normal normal normal\n"
    "popup removetoken\n"
    "formation 1 1 0,0\nformation 2 1 -0.3,0 0.3,0\nformation 3 1 -0.3,0 0.3,0 0,0.3\n"
    "formation 4 1 -0.3,-0.3 0.3,-0.3 -0.3,0.3 0.3,0.3\nformation 5 1 -0.3,-0.3 0.3,-0.3 0,0 -0.3,0.3 0.3,0.3\n"
    "formation 6 1 -0.4,0 0,0 0.4,0 -0.4,0.3 0,0.3 0.4,0.3\n";

TEST(RulesTable, ACopyWithOneLandingChangedDrivesTheLandingAndTheLayoutCheck) {
  BoardRules changed = BoardRules::Standard();
  LandingRule& theft = changed.Of(Ruleset::pirateisland).Landing(Tiles::removetoken);
  // A longer theft whose tile no longer pops up.
  theft.logicSeconds = 3.5f;
  theft.tile = PhaseEnd::AtOnce;

  const double slack = 2.5 / 60.0;
  {
    BoardOptions o;
    o.kinds = std::vector<Tiles>(8, Tiles::normal);
    o.kinds[1] = Tiles::removetoken;
    o.popupKinds = {Tiles::removetoken};
    Board standard(o);
    PhaseEnds ends = Land(standard);
    EXPECT_NEAR(ends.logic, 2.0, slack);
    EXPECT_NEAR(ends.tile, 1.0, slack);
  }
  {
    BoardOptions o;
    o.kinds = std::vector<Tiles>(8, Tiles::normal);
    o.kinds[1] = Tiles::removetoken;
    Board b(o);
    b.board->boardRules = &changed;
    PhaseEnds ends = Land(b);
    EXPECT_NEAR(ends.logic, 3.5, slack);
    EXPECT_NEAR(ends.tile, 0.0, 1e-6);
  }

  EXPECT_TRUE(BoardLayout::Parse(kLayout, "Theft.txt")) << BoardLayout::Parse(kLayout, "Theft.txt").message();
  auto refused = BoardLayout::Parse(kLayout, "Theft.txt", {}, changed);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.line, 4);
  EXPECT_NE(refused.reason.find("removetoken tiles cannot carry a pop-up animation"), std::string::npos)
      << refused.message();
}

TEST(RulesTable, AKindThatNeverEndsOnACopyIsRefusedThere) {
  BoardRules changed = BoardRules::Standard();
  changed.Of(Ruleset::pirateisland).Landing(Tiles::token).logic = PhaseEnd::Never;
  auto refused = BoardLayout::Parse(kLayout, "Theft.txt", {}, changed);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.line, 3);
  EXPECT_NE(refused.reason.find("token cannot be laid on pirateisland"), std::string::npos) << refused.message();
}

// One name table: every rule set reads back from its name, and scene names find their row.
TEST(RulesTable, NamesRoundTripAndEachBoardHasItsOwnScene) {
  std::set<std::string> scenes;
  for (int i = 0; i < kRulesetCount; ++i) {
    const auto rules = static_cast<Ruleset>(i);
    ASSERT_EQ(RulesetNamed(RulesetName(rules)), rules);
    const BoardRule& row = BoardRules::Standard().Of(rules);
    EXPECT_EQ(row.ruleset, rules);
    EXPECT_EQ(BoardRules::Standard().ForScene(row.sceneName), &row);
    scenes.insert(row.sceneName);
  }
  EXPECT_EQ(scenes.size(), static_cast<std::size_t>(kRulesetCount));
  EXPECT_FALSE(RulesetNamed("pirate"));
  EXPECT_EQ(BoardRules::Standard().ForScene("Menu"), nullptr);
}

}  // namespace
