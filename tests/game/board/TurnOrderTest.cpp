#include <gtest/gtest.h>

#include "tests/game/board/BoardFixture.h"

using namespace boardtest;

namespace {

const std::string kHandOverLine = "Running new Turn animations";

std::vector<std::string> HandOverLines(Board& b) {
  std::vector<std::string> out;
  for (const auto& l : b.h.log())
    if (l.message.rfind(kHandOverLine, 0) == 0) out.push_back(l.message.substr(kHandOverLine.size()));
  return out;
}

// The interface's view of a hand-over: who is presented and who is released from jail.
std::vector<std::string> Presentation(const RecordingUI& ui) {
  std::vector<std::string> out;
  for (const auto& c : ui.calls)
    if (c.rfind("UpdateTurns", 0) == 0 || c.rfind("TriggerRemoveTurn", 0) == 0) out.push_back(c);
  return out;
}

TEST(TurnOrder, AnUneventfulTurnPassesToTheNextSeatAndRearmsTheDie) {
  Board b;
  ASSERT_TRUE(b.PlayTurn(3));
  EXPECT_EQ(b.board->turn, 1);
  EXPECT_FALSE(b.board->playerIsMoving);
  EXPECT_TRUE(b.die->GetWaitingForClick()) << "the next tap throws the die";
  EXPECT_EQ(Presentation(*b.ui), (std::vector<std::string>{"UpdateTurns P2"}));
  EXPECT_EQ(HandOverLines(b), (std::vector<std::string>{"False"}));
  // All three phases of a normal landing end at once: the win check (and with it the
  // hand-over) follows one frame after the landing calls.
  const double landed = b.TimeOf("EXecuteTileLogicForPiece() is running");
  const double handedOver = b.TimeOf(kHandOverLine + "False");
  EXPECT_NEAR(handedOver - landed, 1.0 / 60.0, 1e-4);
}

// B holds a lost turn when A's turn ends: B is shown, released, and passed over; C plays.
TEST(TurnOrder, APlayerHoldingASkipIsShownReleasedAndPassedOver) {
  BoardOptions o;
  o.players = 3;
  Board b(o);
  b.Player(2).ChangeSkipStatus(true);
  ASSERT_TRUE(b.PlayTurn(2));
  EXPECT_EQ(b.board->turn, 2);
  EXPECT_FALSE(b.Player(2).GetSkipStatus());
  EXPECT_EQ(Presentation(*b.ui),
            (std::vector<std::string>{"UpdateTurns P2", "TriggerRemoveTurn false", "UpdateTurns P3"}));
  // B's skip is already served when the second line is written.
  EXPECT_EQ(HandOverLines(b), (std::vector<std::string>{"False", "False"}));
}

// Two players, both holding a skip when A's turn ends (A has just landed on a lose-a-turn
// tile): B is shown and released, then A, then B is shown again and plays.
TEST(TurnOrder, TwoPlayersBothSkippingServeBothSkipsThenBPlays) {
  BoardOptions o;
  o.players = 2;
  o.kinds = {Tiles::normal, Tiles::removeturn, Tiles::normal, Tiles::normal,
             Tiles::normal, Tiles::normal,     Tiles::normal, Tiles::normal};
  Board b(o);
  b.Player(2).ChangeSkipStatus(true);
  ASSERT_TRUE(b.PlayTurn(1));
  EXPECT_EQ(b.board->turn, 1);
  EXPECT_FALSE(b.Player(1).GetSkipStatus());
  EXPECT_FALSE(b.Player(2).GetSkipStatus());
  EXPECT_EQ(Presentation(*b.ui),
            (std::vector<std::string>{"TriggerRemoveTurn true", "UpdateTurns P2", "TriggerRemoveTurn false",
                                      "UpdateTurns P1", "TriggerRemoveTurn false", "UpdateTurns P2"}));
  EXPECT_EQ(HandOverLines(b), (std::vector<std::string>{"True", "False", "False"}));
  EXPECT_TRUE(b.board->playersInJail.empty());
  EXPECT_TRUE(b.OnTileList(b.Player(1), 1)) << "released onto the tile it was jailed from";
}

TEST(TurnOrder, APlayerWhoIsOutIsPassedOverWithoutAPresentation) {
  BoardOptions o;
  o.ruleset = Ruleset::floorlava;
  o.players = 3;
  Board b(o);
  b.Player(2).KillPlayer();
  ASSERT_TRUE(b.PlayTurn(1));
  EXPECT_EQ(b.board->turn, 2);
  EXPECT_EQ(Presentation(*b.ui), (std::vector<std::string>{"UpdateTurns P3"}));
}

// Without an interface nothing presents a hand-over or a release: the gate drops at once.
TEST(TurnOrder, ABoardWithoutInterfaceHandsOverAndReleasesOnItsOwn) {
  BoardOptions o;
  o.players = 3;
  o.withInterface = false;
  Board b(o);
  b.Player(2).ChangeSkipStatus(true);
  ASSERT_TRUE(b.PlayTurn(4, 5.0f));
  EXPECT_EQ(b.board->turn, 2);
  EXPECT_FALSE(b.board->introAnimationIsPlaying);
}

// The hand-over waits for the interface: a turn change that is still animating holds the die.
TEST(TurnOrder, TheHandOverWaitsForTheInterfaceToFinish) {
  class SlowUI : public RecordingUI {
   public:
    void UpdateTurns(piece& p, bool) override {
      calls.push_back("UpdateTurns " + Port(p));
      currentPiece = &p;  // and no call back yet
    }
  };
  Board b;
  auto& slow = b.ui->gameObject().AddComponent<SlowUI>();
  slow.gameManager = b.board;
  b.board->gameplayUI = &slow;
  b.Throw(1);
  b.h.Seconds(5.0f);
  EXPECT_TRUE(b.turns->IsTurnRunning());
  EXPECT_TRUE(b.board->introAnimationIsPlaying);
  EXPECT_FALSE(b.die->GetWaitingForClick());
  b.board->IntroAnimationHasFinished();
  b.h.Frames(3);
  EXPECT_FALSE(b.turns->IsTurnRunning());
}

TEST(TurnOrder, PreviousPlayerWrapsToTheLastSeat) {
  Board b;
  EXPECT_EQ(b.board->GetPreviousPlayer(), &b.Player(4));
  b.board->ChangePlayerTurn();
  EXPECT_EQ(b.board->GetPreviousPlayer(), &b.Player(1));
  b.board->turn = 3;
  b.board->ChangePlayerTurn();
  EXPECT_EQ(b.board->turn, 0);
}

}  // namespace
