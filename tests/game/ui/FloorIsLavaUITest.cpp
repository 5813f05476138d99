#include <gtest/gtest.h>

#include "content/ui/FloorIsLavaInterface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/piece.h"
#include "game/ui/FloorIsLavaUI.h"
#include "tests/game/props/LavaBoardFixture.h"

using boardtest::Tiles;

namespace {

// The lava board's screen as its scene builds it, over the small lava board; `lives` are the
// players' lives before the board docks them.
class LavaScreen {
 public:
  lavatest::LavaBoard b{std::vector<Tiles>(6, Tiles::normal)};
  FloorIsLavaUI* ui = nullptr;

  explicit LavaScreen(std::vector<int> lives) {
    for (std::size_t i = 0; i < lives.size(); ++i) b.board->players[i]->lives = lives[i];
    FloorIsLavaInterface screen = FloorIsLavaInterface::Build(b.runtime(), BoardLook::FloorIsLava(), b.board);
    ui = screen.ui;
    ui->clickTiles = b.picking;
    ui->lavaButton = b.button;
    b.h.Frames(1);
    ui->InitalizeDockedPlayers(b.board->players);
  }
  // The hand-over as the turn sequencer makes it; true when the interface has finished it.
  bool HandOver() {
    b.board->ChangePlayerTurn();
    b.board->introAnimationIsPlaying = true;
    ui->UpdateTurns(*b.board->GetCurrentPiece(), false);
    return b.h.StepUntil([&] { return !b.board->introAnimationIsPlaying; }, 10.0f);
  }
  bool EggShown() const { return ui->egg->gameObject().activeSelf(); }
  // The card now at the back of the queue (the outgoing player's): its number and the count
  // icon it shows.
  std::pair<std::string, int> BackCard() const {
    const playerCard& card = ui->waitingPlayers.back();
    int shown = -1;
    for (std::size_t i = 0; i < card.scoreIcons.size(); ++i)
      if (card.scoreIcons[i]->activeSelf()) shown = static_cast<int>(i);
    return {card.playerScore->text, shown};
  }
};

TEST(FloorIsLavaUI, WaitingPlayersShowTheirLivesAndABlankForNone) {
  LavaScreen s({1, 0, 3});
  EXPECT_EQ(s.ui->waitingPlayers[0].playerScore->text, " ");
  EXPECT_TRUE(s.ui->waitingPlayers[0].scoreIcons[0]->activeSelf());
  EXPECT_EQ(s.ui->waitingPlayers[1].playerScore->text, "3");
  EXPECT_TRUE(s.ui->waitingPlayers[1].scoreIcons[3]->activeSelf());
  EXPECT_FALSE(s.ui->waitingPlayers[1].scoreIcons[0]->activeSelf());
}

// The first turn change writes the first player's lives on their card, as every later one does.
TEST(FloorIsLavaUI, FirstPlayersCardShowsTheirLivesAfterTheFirstTurnChange) {
  LavaScreen s({2, 1, 0});
  ASSERT_TRUE(s.HandOver());
  EXPECT_EQ(s.BackCard(), (std::pair<std::string, int>{"2", 2}));
  ASSERT_TRUE(s.HandOver());
  EXPECT_EQ(s.BackCard(), (std::pair<std::string, int>{"1", 1}));
  ASSERT_TRUE(s.HandOver());
  EXPECT_EQ(s.BackCard(), (std::pair<std::string, int>{" ", 0}));
}

struct LifeCase {
  const char* name;
  int livesAtTurnStart;
  int livesAfterLanding;
  bool eggShown;   // right after the landing was reported
  const char* card;  // the player's card at the next turn change
};

class Eggs : public ::testing::TestWithParam<LifeCase> {};

// The egg follows the current player's lives as the board reports them; the card written at
// the next turn change shows the count the egg stands for.
TEST_P(Eggs, EggAndCardFollowTheCurrentPlayer) {
  const LifeCase& c = GetParam();
  LavaScreen s({1, 1, 1});
  ASSERT_TRUE(s.HandOver());
  ASSERT_TRUE(s.HandOver());
  ASSERT_TRUE(s.HandOver());  // player 1 again, starting from the board's count
  piece& current = *s.b.board->GetCurrentPiece();
  current.lives = c.livesAtTurnStart;
  ASSERT_TRUE(s.HandOver());
  ASSERT_TRUE(s.HandOver());
  ASSERT_TRUE(s.HandOver());
  ASSERT_EQ(s.b.board->GetCurrentPiece(), &current);
  EXPECT_EQ(s.EggShown(), c.livesAtTurnStart > 0);

  current.lives = c.livesAfterLanding;
  s.ui->UpdateProgress(current);
  EXPECT_EQ(s.EggShown(), c.eggShown) << "at once";
  s.b.h.Seconds(1.5f);
  ASSERT_TRUE(s.HandOver());
  EXPECT_EQ(s.BackCard().first, c.card);
}

INSTANTIATE_TEST_SUITE_P(Lives, Eggs,
                         ::testing::Values(LifeCase{"WinsAFirstLife", 0, 1, true, "1"},
                                           LifeCase{"WinsASecondLife", 1, 2, true, "1"},
                                           LifeCase{"LosesTheLastLife", 1, 0, true, " "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloorIsLavaUI, LostEggShakesJumpsAwayAndComesBackHidden) {
  LavaScreen s({1, 1, 1});
  ASSERT_TRUE(s.HandOver());
  ASSERT_TRUE(s.HandOver());
  piece& current = *s.b.board->GetCurrentPiece();
  ASSERT_TRUE(s.EggShown());
  const pb::Vector2 rest = s.ui->egg->anchoredPosition();
  current.lives = 0;
  s.ui->UpdateProgress(current);
  EXPECT_EQ(s.ui->previousEggCount, 0);
  ASSERT_TRUE(s.ui->eggSource);
  EXPECT_TRUE(s.ui->eggSource->isPlaying());
  s.b.h.Seconds(s.ui->eggAnimationDuration * 1.5f);
  EXPECT_TRUE(s.EggShown()) << "still jumping";
  EXPECT_GT((s.ui->egg->anchoredPosition() - rest).magnitude(), 10.0f);
  s.b.h.Seconds(s.ui->eggAnimationDuration);
  EXPECT_FALSE(s.EggShown());
  EXPECT_EQ(s.ui->egg->anchoredPosition(), rest);
  EXPECT_FALSE(s.ui->isTweening) << "this board's removal does not hold the landing";
}

TEST(FloorIsLavaUI, PromptSaysWhatThePickWaitsFor) {
  LavaScreen s({1, 1, 1});
  auto prompt = [&] {
    s.b.h.Frames(1);
    return s.ui->promptPanel->gameObject().activeSelf() ? s.ui->promptText->text : std::string("-");
  };
  EXPECT_EQ(prompt(), "-");
  s.b.StartPick(true);
  EXPECT_EQ(prompt(), FloorIsLavaUI::kRescuePrompt);
  s.b.TapTile(3);
  EXPECT_EQ(prompt(), "-");
  s.b.h.Seconds(1.5f);
  s.b.StartPick(false);
  EXPECT_EQ(prompt(), FloorIsLavaUI::kLavaPrompt);
  s.b.TapTile(4);
  EXPECT_EQ(prompt(), FloorIsLavaUI::kButtonPrompt);
  s.b.button->pressRemotely();
  EXPECT_EQ(prompt(), "-");
}

}  // namespace
