/*
 * Drives a board from the fixture and reads the interface back: texts, colours, bar positions,
 * token places and sounds. Board builds a fresh board for each case, Join changes a side through
 * the board's own call, and turn changes, skips and game over are triggered on the interface
 * directly. Texts and dock order can be read right after a call, while scales and positions need
 * the harness clock stepped first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "tests/game/ui/LostMermaidFixture.h"

namespace {

using lmtest::MermaidBoard;
using lmtest::Options;

// Only the seat count departs from the fixture's defaults.
MermaidBoard Board(int players) {
  Options o;
  o.players = players;
  return MermaidBoard(o);
}

// What the board does on a side change: the piece's side, then the interface.
void Join(MermaidBoard& b, int port, Team team) { b.board->ChangePlayersTeam(b.Player(port), team); }

TEST(LostMermaidUI, StartsWithPlayerOneInTheLeftBarAndItsTokenCurrent) {
  MermaidBoard b = Board(4);
  EXPECT_EQ(b.ui->currentPlayerName->text, "Player 1");
  EXPECT_EQ(b.ui->currentPlayerPort->text, "P1");
  EXPECT_EQ(b.ui->currentPlayerColor->color, b.Player(1).PlayerColor);
  // The exact comparison below holds only once the token has stopped growing, so a full second
  // passes first.
  b.h.Seconds(1.0f);
  EXPECT_FLOAT_EQ(b.Token(1).transform().localScale().x, 1.3f);
}

// One player is worth the bar's width divided by the seat count. With 6 seats, 2 mermaids and 3
// humans, the mermaids' bar ends at 2/6 of the width and the humans' bar starts at 3/6, leaving a
// gap of one sixth for the player without a side.
TEST(LostMermaidUI, TheTeamBarsLengthsFollowTheSidesSizes) {
  struct Case {
    int players;
    std::vector<std::pair<int, Team>> joins;
    int mermaids, humans;
  };
  const Case cases[] = {
      {2, {}, 0, 0},
      {2, {{1, Team::mermaid}, {2, Team::human}}, 1, 1},
      {2, {{1, Team::human}, {2, Team::human}}, 0, 2},
      {6, {{1, Team::mermaid}, {4, Team::human}, {5, Team::human}, {6, Team::human}, {2, Team::mermaid}}, 2, 3},
      {6, {{1, Team::mermaid}, {2, Team::mermaid}, {3, Team::mermaid}, {4, Team::mermaid}, {5, Team::mermaid},
           {6, Team::mermaid}}, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players, " + std::to_string(c.mermaids) + " mermaids, " +
                 std::to_string(c.humans) + " humans");
    MermaidBoard b = Board(c.players);
    // A side can have from none to all of the players, so 4 seats need 5 stops.
    EXPECT_EQ(b.bar->barPositions.size(), static_cast<std::size_t>(c.players + 1));
    for (const auto& [port, team] : c.joins) Join(b, port, team);
    b.h.Seconds(1.0f);
    const float unit = lmtest::kBarWidth / static_cast<float>(c.players);
    // The mermaids' bar shows from the frame's left edge to its x, the humans' from its x to
    // the frame's right edge.
    EXPECT_NEAR(b.MermaidBarX(), unit * c.mermaids, 0.5f);
    EXPECT_NEAR(lmtest::kBarWidth - b.HumanBarX(), unit * c.humans, 0.5f);
  }
}

TEST(LostMermaidUI, ANewMermaidJumpsToTheFrontWithAMessageAndASplash) {
  MermaidBoard b = Board(4);
  b.h.Seconds(1.0f);
  Join(b, 3, Team::mermaid);
  // Only the joining player moves; the others keep their order behind it.
  EXPECT_EQ(b.DockOrder(), (std::vector<int>{3, 1, 2, 4}));
  EXPECT_EQ(b.message->textMenu->text, "Changed to Mermaid!");
  // Stops the test here if nothing plays, since back() on an empty list is undefined.
  ASSERT_FALSE(b.audio->sourcesPlaying().empty());
  EXPECT_EQ(b.audio->sourcesPlaying().back()->clip->name(), "splash");
  b.h.Seconds(0.5f);
  EXPECT_NEAR(b.message->transform().localScale().x, 1.0f, 1e-3f);
  b.h.Seconds(2.0f);
  // Cells count from 0 and ports from 1, so the new mermaid at port 3 must end in cell 0.
  EXPECT_NEAR(b.TokenAt(3).x, b.Cell(0), 0.5f);
  EXPECT_NEAR(b.TokenAt(1).x, b.Cell(1), 0.5f);
  EXPECT_NEAR(b.TokenAt(2).x, b.Cell(2), 0.5f);
  EXPECT_NEAR(b.TokenAt(4).x, b.Cell(3), 0.5f);
  EXPECT_NEAR(b.MermaidBarX(), lmtest::kBarWidth / 4.0f, 0.5f);
}

TEST(LostMermaidUI, ANewHumanJumpsToTheBackAndTheHumanBarMovesOneStopIn) {
  MermaidBoard b = Board(4);
  Join(b, 1, Team::mermaid);
  // Lets the first join's animations run before the second one starts.
  b.h.Seconds(3.0f);
  Join(b, 2, Team::human);
  EXPECT_EQ(b.DockOrder(), (std::vector<int>{1, 3, 4, 2}));
  EXPECT_EQ(b.message->textMenu->text, "Changed to Human!");
  EXPECT_EQ(b.audio->sourcesPlaying().back()->clip->name(), "stomp");
  b.h.Seconds(3.0f);
  EXPECT_NEAR(b.TokenAt(3).x, b.Cell(1), 0.5f);
  EXPECT_NEAR(b.TokenAt(4).x, b.Cell(2), 0.5f);
  EXPECT_NEAR(b.TokenAt(2).x, b.Cell(3), 0.5f);
  // One human out of four seats takes the last quarter, so the bar rests at three quarters of the
  // width.
  EXPECT_NEAR(b.HumanBarX(), lmtest::kBarWidth * 3.0f / 4.0f, 0.5f);
}

TEST(LostMermaidUI, TurnChangeNamesThePlayerBySeat) {
  MermaidBoard b = Board(3);
  // A name unlike the seat's makes the test fail if the bar showed the character's name.
  b.Player(2).PlayerName = "Coral";
  b.board->ChangePlayerTurn();
  // Set by hand because the test calls the interface itself. The interface clears it when the
  // change is over, which is what the wait below looks for.
  b.board->introAnimationIsPlaying = true;
  b.ui->UpdateTurns(*b.board->GetCurrentPiece(), false);
  EXPECT_EQ(b.ui->currentPlayerName->text, "Player 1") << "the left bar changes player with its portrait";
  EXPECT_TRUE(b.h.StepUntil([&] { return !b.board->introAnimationIsPlaying; }, 5.0f));
  EXPECT_EQ(b.ui->currentPlayerName->text, "Player 2") << "the name is the seat, never the character's";
  EXPECT_EQ(b.ui->currentPlayerPort->text, "P2");
  EXPECT_EQ(b.ui->currentPlayerColor->color, b.Player(2).PlayerColor);
}

TEST(LostMermaidUI, ASkippedTurnPopsJailbreakAfterASecondAndTheBoardWaitsForIt) {
  MermaidBoard b = Board(3);
  b.ui->TriggerRemoveTurn(true);
  EXPECT_EQ(b.message->textMenu->text, "Skip a turn!");
  // Lets the first message play out, so that the scales read below belong to the second.
  b.h.Seconds(3.0f);

  b.board->introAnimationIsPlaying = true;
  b.ui->TriggerRemoveTurn(false);
  EXPECT_EQ(b.message->textMenu->text, "Jailbreak!") << "the text changes when the call is made";
  b.h.Seconds(0.95f);
  EXPECT_FLOAT_EQ(b.message->transform().localScale().x, 0.0f);
  // Now 1.25 s after the call, inside the growth that runs from 1.0 to 1.5 s.
  b.h.Seconds(0.3f);
  EXPECT_GT(b.message->transform().localScale().x, 0.0f);
  // 1 s wait + 0.5 in + 1 hold + 0.5 out.
  b.h.Seconds(1.65f);
  // 0.95 + 0.3 + 1.65 is 2.9 s, just short of the 3 s total, so the board must still be waiting;
  // 0.2 s more passes the end.
  EXPECT_TRUE(b.board->introAnimationIsPlaying);
  b.h.Seconds(0.2f);
  EXPECT_FALSE(b.board->introAnimationIsPlaying);
}

TEST(LostMermaidUI, GameOverTitlesTheWinningSideOverEveryPortrait) {
  struct Case {
    Team team;
    const char* title;
  };
  const Case cases[] = {{Team::mermaid, "MERMAiD Team Wins!!"},
                        {Team::human, "HUMAN Team Wins!!"},
                        {Team::none, "Game Over"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(TeamName(c.team));
    MermaidBoard b = Board(4);
    // The side is written straight to the piece, so no side change message or dock move gets in
    // the way. The title depends on the winner's side, with a plain one for a winner without a
    // side.
    b.Player(1).playerTeam = c.team;
    b.ui->TriggerGameover(b.Player(1));
    EXPECT_EQ(b.gameOver->winningText->text, c.title);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(b.frames[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i < 4);
      // Frames 4 and 5 have no player in a game of four; they only need to be hidden.
      if (i >= 4) continue;
      EXPECT_EQ(b.pictures[static_cast<std::size_t>(i)]->sprite, b.portraits[static_cast<std::size_t>(i)]);
      EXPECT_EQ(b.backings[static_cast<std::size_t>(i)]->color, b.Player(i + 1).PlayerColor);
    }
    b.h.Seconds(2.0f);
    EXPECT_FLOAT_EQ(b.ui->gameoverCanvas->alpha, 1.0f) << "the shared game over follows";
  }
}

}  // namespace
