#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/InterfaceFixture.h"

namespace {

using uitest::InterfaceOptions;
using uitest::PirateBoard;

std::vector<bool> CoinsShown(const PirateBoard& b) {
  std::vector<bool> shown;
  for (const auto& coin : b.ui->coins) shown.push_back(coin->gameObject().activeSelf());
  return shown;
}

// Which count icon a card shows (-1: none, -2: more than one).
int CountIcon(const playerCard& card) {
  int shown = -1;
  for (std::size_t i = 0; i < card.scoreIcons.size(); ++i)
    if (card.scoreIcons[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
  return shown;
}

TEST(PirateIslandUICards, WaitingPlayersShowTheirCoinsWithABlankForNone) {
  InterfaceOptions o;
  o.players = 4;
  PirateBoard b(o);
  // Docking read the counts the pieces had; give them counts and dock again as setup would.
  b.Player(2).AddTokens(2);
  b.Player(4).AddTokens(1);
  b.ui->InitalizeDockedPlayers(b.board->players);
  EXPECT_EQ(b.ui->waitingPlayers[0].playerScore->text, "2");
  EXPECT_EQ(b.ui->waitingPlayers[1].playerScore->text, " ");
  EXPECT_EQ(b.ui->waitingPlayers[2].playerScore->text, "1");
  EXPECT_EQ(b.ui->previousCoinCount, 0);
}

TEST(PirateIslandUICoinRow, ShowsTheCurrentPlayersCoinsFromTheirTurnOn) {
  PirateBoard b;
  b.Player(2).AddTokens(2);
  ASSERT_TRUE(b.HandOver());
  EXPECT_EQ(CoinsShown(b), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(b.ui->previousCoinCount, 2);
  // The outgoing player (no coins) is on the card now at the back of the queue.
  const playerCard& parrotCard = b.ui->waitingPlayers.back();
  EXPECT_EQ(parrotCard.playerImage->sprite->name, "Parrot");
  EXPECT_EQ(parrotCard.playerScore->text, " ");
  EXPECT_EQ(CountIcon(parrotCard), 0);

  ASSERT_TRUE(b.HandOver());
  EXPECT_EQ(CoinsShown(b), (std::vector<bool>{false, false, false}));
  const playerCard& crabCard = b.ui->waitingPlayers.back();
  EXPECT_EQ(crabCard.playerImage->sprite->name, "Crab");
  EXPECT_EQ(crabCard.playerScore->text, "2");
  EXPECT_EQ(CountIcon(crabCard), 2);
}

TEST(PirateIslandUICoinRow, ChangesWithinATurnMoveTheCountByOne) {
  struct Case {
    const char* label;
    int before, after;
    int removedCoin;  // -1: no removal animation
    std::vector<bool> rowAtTheEnd;
  };
  const Case cases[] = {
      {"one to none removes the first coin", 1, 0, 0, {false, false, false}},
      {"three to two removes the last coin", 3, 2, 2, {true, true, false}},
      {"a win only raises the count; the row shows it next turn", 0, 1, -1, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PirateBoard b;
    b.Player(2).AddTokens(c.before);
    ASSERT_TRUE(b.HandOver());
    piece& crab = b.Player(2);
    if (c.after < c.before)
      crab.RemoveTokens(c.before - c.after);
    else
      crab.AddTokens(c.after - c.before);
    b.ui->UpdateProgress(crab);
    EXPECT_EQ(b.ui->previousCoinCount, c.after);
    EXPECT_EQ(b.ui->isTweening, c.removedCoin >= 0);
    b.h.Seconds(2.1f);  // 1 s wait + D
    EXPECT_FALSE(b.ui->isTweening);
    EXPECT_EQ(CoinsShown(b), c.rowAtTheEnd);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.ui->coins[i]->anchoredPosition(), PirateBoard::kCoinRest[i]);

    // The next turn change writes the tracked count on the outgoing player's card.
    ASSERT_TRUE(b.HandOver());
    const playerCard& crabCard = b.ui->waitingPlayers.back();
    EXPECT_EQ(crabCard.playerScore->text, c.after == 0 ? " " : std::to_string(c.after));
    EXPECT_EQ(CountIcon(crabCard), c.after);
  }
}

TEST(PirateIslandUICoinRow, LostCoinWaitsShakesHopsAndClinks) {
  PirateBoard b;
  b.Player(2).AddTokens(1);
  ASSERT_TRUE(b.HandOver());
  pb::RectTransform& coin = *b.ui->coins[0];
  auto* clink = b.ui->coinSource.get();
  ASSERT_NE(clink, nullptr);
  clink->clip = uitest::Tone("coin", 0.3f);
  b.Player(2).RemoveTokens(1);
  b.ui->UpdateProgress(b.Player(2));
  // The sound is on its way (delayed by the same second as the animation).
  EXPECT_TRUE(clink->isPlaying());
  EXPECT_EQ(clink->time(), 0.0f);

  b.h.Seconds(0.9f);
  EXPECT_EQ(coin.anchoredPosition(), PirateBoard::kCoinRest[0]);
  EXPECT_TRUE(b.ui->isTweening);
  // Shaking around its place, never far from it.
  float widest = 0.0f;
  for (int frame = 0; frame < 27; ++frame) {
    b.h.Frames(1);
    widest = std::max(widest, pb::Vector2::Distance(coin.anchoredPosition(), PirateBoard::kCoinRest[0]));
  }
  EXPECT_GT(widest, 0.0f);
  EXPECT_LE(widest, 1.5f);
  // Hopping: well above the straight line halfway to its target.
  b.h.Seconds(0.3f);
  EXPECT_GT(coin.anchoredPosition().y, 150.0f);
  EXPECT_TRUE(coin.gameObject().activeSelf());
  b.h.Seconds(0.4f);  // past 1 + D
  EXPECT_FALSE(coin.gameObject().activeSelf());
  EXPECT_EQ(coin.anchoredPosition(), PirateBoard::kCoinRest[0]);
  EXPECT_FALSE(b.ui->isTweening);
}

TEST(PirateIslandUICoinRow, CoinStillLeavingAtTheTurnChangeCannotHideTheNextPlayersCoin) {
  PirateBoard b;
  b.Player(2).AddTokens(1);
  b.Player(3).AddTokens(1);
  ASSERT_TRUE(b.HandOver());  // Crab, one coin
  b.Player(2).RemoveTokens(1);
  b.ui->UpdateProgress(b.Player(2));
  b.h.Seconds(1.2f);  // coin 0 is shaking
  ASSERT_TRUE(b.ui->isTweening);
  b.board->ChangePlayerTurn();  // Octopus, one coin, in coin 0's place
  b.board->introAnimationIsPlaying = true;
  b.ui->UpdateTurns(*b.board->GetCurrentPiece(), false);
  EXPECT_FALSE(b.ui->isTweening);
  b.h.Seconds(3.2f);  // the left bar, coin row included, shows Octopus from 3.0 on
  EXPECT_EQ(CoinsShown(b), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(b.ui->coins[0]->anchoredPosition(), PirateBoard::kCoinRest[0]);
}

TEST(PirateIslandUISkips, PendingSkipMarksTheCardAndTheServedTurnPulsesTheNotice) {
  PirateBoard b;
  ASSERT_TRUE(b.HandOver());  // Crab's turn
  b.ui->TriggerRemoveTurn(true);
  b.Player(2).ChangeSkipStatus(true);
  EXPECT_FALSE(b.board->introAnimationIsPlaying);
  ASSERT_TRUE(b.HandOver());  // Octopus's turn; Crab leaves with a skip
  const playerCard& crabCard = b.ui->waitingPlayers.back();
  EXPECT_EQ(crabCard.playerImage->sprite->name, "Crab");
  EXPECT_TRUE(crabCard.RemoveTurnIcon->gameObject().activeSelf());
  for (std::size_t i = 0; i + 1 < b.ui->waitingPlayers.size(); ++i)
    EXPECT_FALSE(b.ui->waitingPlayers[i].RemoveTurnIcon->gameObject().activeSelf());

  // Crab's turn comes and is served: the notice grows and shrinks over 1 s, then the board
  // goes on.
  b.board->introAnimationIsPlaying = true;
  b.Player(2).ChangeSkipStatus(false);
  b.ui->TriggerRemoveTurn(false);
  auto& notice = b.ui->SkippedTurnText->transform();
  b.h.Seconds(0.5f);
  EXPECT_NEAR(notice.localScale().x, 1.0f, 0.05f);
  EXPECT_TRUE(b.board->introAnimationIsPlaying);
  b.h.Seconds(0.55f);
  EXPECT_FLOAT_EQ(notice.localScale().x, 0.0f);
  EXPECT_FALSE(b.board->introAnimationIsPlaying);
}

}  // namespace
