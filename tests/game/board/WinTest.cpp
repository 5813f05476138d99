/*
 * Checks when a board declares a winner and what follows from it. A table of scenarios feeds one
 * shared test body: each row sets up the players through its callback, then a single call to
 * CheckForWin is compared with the game-over flag, the end effects and the calls the interface
 * received. Two further tests leave the table: one reaches the win through a real throw and
 * landing, the other repeats the check on a game that is already won.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/board/BoardFixture.h"

using namespace boardtest;

namespace {

// One scenario. The callback runs on a finished board, so it can reach players by seat. Seats
// count from 1, which leaves 0 free to mean that nobody wins.
struct WinCase {
  // Ends up as the last part of the generated test's name, so it has to be unique in the table and
  // made of letters and digits only.
  const char* name;
  Ruleset ruleset;
  int players;
  std::function<void(Board&)> arrange;
  int winnerPort;  // 0: no winner
};

class Wins : public testing::TestWithParam<WinCase> {};

TEST_P(Wins, EachBoardHasItsOwnCondition) {
  const WinCase& c = GetParam();
  BoardOptions o;
  o.ruleset = c.ruleset;
  o.players = c.players;
  Board b(o);
  c.arrange(b);
  const bool won = b.board->CheckForWin();
  EXPECT_EQ(won, c.winnerPort != 0);
  EXPECT_EQ(b.board->gameOver, won);
  // Compared with the result rather than with true, so a row without a winner also proves that the
  // effects stay off.
  EXPECT_EQ(b.endEffects->activeSelf(), won);
  if (won)
    EXPECT_EQ(b.ui->Calls("TriggerGameover"),
              (std::vector<std::string>{"TriggerGameover P" + std::to_string(c.winnerPort)}));
  else
    EXPECT_TRUE(b.ui->Calls("TriggerGameover").empty());
}

// Entry 0 of the list goes to seat 1: {0, 3, 3, 1} gives seats 2 and 3 three coins each. Seats
// past the end of the list keep their count, while a list longer than the seats would ask for a
// player who isn't there.
void SetTokens(Board& b, std::vector<int> tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) b.Player(static_cast<int>(i) + 1).tokens = tokens[i];
}
void Look(piece& p, bool style, bool colour, bool accessory) {
  p.hasHairStyle = style;
  p.hasHairColor = colour;
  p.hasAccessory = accessory;
}

// Where two seats meet the condition, the lower one is expected: seats 2 and 3 both hold three
// coins and 2 wins; in {3, 1, 0, 0} seats 3 and 4 are both at zero and 3 wins.
INSTANTIATE_TEST_SUITE_P(
    Boards, Wins,
    testing::Values(
        WinCase{"PirateFirstToThreeCoinsInSeatOrder", Ruleset::pirateisland, 4,
                [](Board& b) { SetTokens(b, {0, 3, 3, 1}); }, 2},
        WinCase{"PirateTwoCoinsEachIsNoWin", Ruleset::pirateisland, 4,
                [](Board& b) { SetTokens(b, {2, 2, 2, 2}); }, 0},
        WinCase{"StickerFirstWithoutStickers", Ruleset::stickerpox, 4,
                [](Board& b) { SetTokens(b, {3, 1, 0, 0}); }, 3},
        WinCase{"StickerEveryoneStillSpotted", Ruleset::stickerpox, 3,
                [](Board& b) { SetTokens(b, {1, 2, 3}); }, 0},
        WinCase{"LavaLastOneStanding", Ruleset::floorlava, 3,
                [](Board& b) {
                  b.Player(1).KillPlayer();
                  b.Player(3).KillPlayer();
                },
                2},
        WinCase{"LavaTwoStillStanding", Ruleset::floorlava, 3, [](Board& b) { b.Player(1).KillPlayer(); }, 0},
        WinCase{"LavaEveryoneOutIsNoWin", Ruleset::floorlava, 2,
                [](Board& b) {
                  // Nobody is left standing here, which must not be mistaken for a last survivor.
                  b.Player(1).KillPlayer();
                  b.Player(2).KillPlayer();
                },
                0},
        WinCase{"SalonFullLookWinsOnAnyonesTurn", Ruleset::hairsalon, 4,
                [](Board& b) {
                  // Seat 1 is to move but has two of the three parts, while seat 3 has them all,
                  // so a check limited to the current player would miss the winner.
                  Look(b.Player(1), true, true, false);
                  Look(b.Player(3), true, true, true);
                },
                3},
        WinCase{"SalonTwoPartsIsNoWin", Ruleset::hairsalon, 2,
                [](Board& b) { Look(b.Player(1), false, true, true); }, 0},
        WinCase{"MermaidAllHumanSeatOneWins", Ruleset::lostmermaid, 3,
                [](Board& b) {
                  for (int p = 1; p <= 3; ++p) b.Player(p).ChangeTeam(Team::human);
                },
                1},
        WinCase{"MermaidAllMermaidSeatOneWins", Ruleset::lostmermaid, 2,
                [](Board& b) {
                  b.Player(1).ChangeTeam(Team::mermaid);
                  // Reaches the mermaid side by the other call, so the check has to count both
                  // routes alike.
                  b.Player(2).Mermaid();
                },
                1},
        WinCase{"MermaidSidesSplitIsNoWin", Ruleset::lostmermaid, 3,
                [](Board& b) {
                  b.Player(1).ChangeTeam(Team::mermaid);
                  b.Player(2).ChangeTeam(Team::human);
                  b.Player(3).ChangeTeam(Team::human);
                },
                0},
        WinCase{"MermaidAnUndecidedPlayerBlocksAWin", Ruleset::lostmermaid, 3,
                [](Board& b) {
                  // Seat 3 is given no side. The two who chose agree, yet that must not count as
                  // everyone agreeing.
                  b.Player(1).ChangeTeam(Team::human);
                  b.Player(2).ChangeTeam(Team::human);
                },
                0}),
    [](const testing::TestParamInfo<WinCase>& i) { return std::string(i.param.name); });

// The coin that makes three ends the game after its landing: no hand-over, the turn stays
// marked running and the die is not re-armed.
TEST(GameEnd, TheThirdCoinEndsTheGameAfterItsLanding) {
  BoardOptions o;
  o.kinds = std::vector<Tiles>(8, Tiles::normal);
  // A throw of 2 from the start lands on index 2, the only coin tile, and the two coins set below
  // make this landing bring the third.
  o.kinds[2] = Tiles::token;
  o.popupKinds = {Tiles::token};
  Board b(o);
  b.Current().tokens = 2;
  b.Throw(2);
  // Has to outlast the throw, the move and the whole landing: the checks that no hand-over
  // happened mean something only once it would have been due.
  b.h.Seconds(6.0f);
  EXPECT_EQ(b.Player(1).tokens, 3);
  EXPECT_TRUE(b.board->gameOver);
  EXPECT_TRUE(b.turns->IsTurnRunning());
  EXPECT_FALSE(b.die->GetWaitingForClick()) << "the die stays locked";
  EXPECT_EQ(b.board->turn, 0);
  EXPECT_TRUE(b.ui->Calls("UpdateTurns").empty());
  EXPECT_EQ(b.ui->Calls("TriggerGameover"), (std::vector<std::string>{"TriggerGameover P1"}));
  EXPECT_EQ(b.Count("Running new Turn animationsFalse"), 0);
}

// The salon's confirm button checks for a win at once and the turn routine checks again when
// the landing ends; both see the winner, the game ends once.
TEST(GameEnd, ASecondCheckThatFindsTheWinnerDoesNotEndTheGameAgain) {
  // Relies on the default options giving at least four seats and the three-coin rule.
  Board b;
  b.Player(4).tokens = 3;
  EXPECT_TRUE(b.board->CheckForWin());
  // Still true although the game is over: the result tells whether there is a winner, not whether
  // this call ended the game.
  EXPECT_TRUE(b.board->CheckForWin());
  EXPECT_EQ(b.ui->Calls("TriggerGameover"), (std::vector<std::string>{"TriggerGameover P4"}));
}

}  // namespace
