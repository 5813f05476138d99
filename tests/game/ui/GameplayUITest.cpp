/*
 * Runs the pirate board's interface through turn changes, rounds, an elimination and a game over,
 * and reads what it shows at chosen moments. A turn change takes three steps in order: the board
 * moves to the next player, introAnimationIsPlaying is raised, and UpdateTurns gets the incoming
 * piece; the interface lowers the flag when its sequence ends. Tests that look inside the sequence
 * make these steps themselves and then advance the harness clock, while those that need only the
 * result call HandOver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/input/KeyCode.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using uitest::InterfaceOptions;
using uitest::PirateBoard;
using Names = std::vector<std::string>;

TEST(GameplayUITurnChange, CallsBackTheBoardOnceWhenItsSequenceEnds) {
  PirateBoard b;
  b.board->ChangePlayerTurn();
  b.board->introAnimationIsPlaying = true;
  b.ui->UpdateTurns(*b.board->GetCurrentPiece(), false);
  // With L = 1 the sequence lasts 3L + 0.5 s; the board waits for all of it.
  b.h.Seconds(3.4f);
  // 3.4 s is just short of the 3.5 s end and 3.6 s just past it, so a callback early or late by
  // more than 0.1 s fails.
  EXPECT_TRUE(b.board->introAnimationIsPlaying);
  b.h.Seconds(0.2f);
  EXPECT_FALSE(b.board->introAnimationIsPlaying);
  // Nothing calls back a second time.
  b.board->introAnimationIsPlaying = true;
  b.h.Seconds(5.0f);
  EXPECT_TRUE(b.board->introAnimationIsPlaying);
}

TEST(GameplayUITurnChange, SkippedFlagChangesNothing) {
  for (bool skipped : {false, true}) {
    SCOPED_TRACE(skipped);
    PirateBoard b;
    b.board->ChangePlayerTurn();
    b.board->introAnimationIsPlaying = true;
    b.ui->UpdateTurns(*b.board->GetCurrentPiece(), skipped);
    // The limit is the 3.5 s sequence plus 0.1 s; both values of the flag must finish within it
    // and leave the same queue.
    EXPECT_TRUE(b.h.StepUntil([&] { return !b.board->introAnimationIsPlaying; }, 3.6f));
    EXPECT_EQ(b.QueueNames(), (Names{"Octopus", "Parrot"}));
    EXPECT_EQ(AudioManager::Instance(b.runtime())->sourcesPlaying().size(), 0u);  // the turn sound ended
  }
}

TEST(GameplayUITurnChange, PlaysTheTurnSoundAndShowsTheIncomingPlayerAtTheRightMoments) {
  PirateBoard b;
  piece& crab = b.Player(2);
  b.board->ChangePlayerTurn();
  b.board->introAnimationIsPlaying = true;
  b.ui->UpdateTurns(crab, false);
  auto* audio = AudioManager::Instance(b.runtime());
  ASSERT_EQ(audio->sourcesPlaying().size(), 1u);
  EXPECT_EQ(audio->sourcesPlaying().front()->clip, b.ui->nextTurn_Clip);
  // The left bar shows the outgoing player whole until its portrait has slid out of sight
  // (at 2L + 1), then the incoming one whole: portrait, name, port label and swatch.
  const pb::Color parrotColour = b.Player(1).PlayerColor;
  // Checked at 0, 1.1 and 2.9 s: portrait, name and port label have to change together, so a
  // partial swap before the slide ends fails.
  auto showsParrot = [&] {
    EXPECT_EQ(b.ui->currentPlayer->sprite->name, "Parrot");
    EXPECT_EQ(b.ui->currentPlayerName->text, "Parrot");
    EXPECT_EQ(b.ui->currentPlayerPort->text, "P1");
  };
  showsParrot();
  b.h.Seconds(0.9f);
  EXPECT_EQ(b.ui->nextPlayerPopUp->portrait->sprite->name, "Crab");
  b.h.Seconds(0.2f);  // 1.1: the card has been refilled with the outgoing player
  showsParrot();
  EXPECT_EQ(b.ui->waitingPlayers.back().playerPort->text, "P1");
  EXPECT_EQ(b.ui->waitingPlayers.back().playerColor->color, parrotColour);
  EXPECT_TRUE(b.h.Logged("Popped Player Crab is now Parrot"));
  // With L = 1 the swap falls at 3.0 s, so the checks at 2.9 and 3.1 s stand on either side of it.
  b.h.Seconds(1.8f);  // 2.9
  showsParrot();
  EXPECT_LT(b.ui->currentPlayerRect->anchoredPosition().x, -50.0f);
  b.h.Seconds(0.2f);  // 3.1
  EXPECT_EQ(b.ui->currentPlayer->sprite->name, "Crab");
  EXPECT_EQ(b.ui->currentPlayerName->text, "Crab");
  EXPECT_EQ(b.ui->currentPlayerPort->text, "P2");
  EXPECT_EQ(b.ui->currentPlayerColor->color, crab.PlayerColor);
  b.h.Seconds(0.5f);
  EXPECT_FLOAT_EQ(b.ui->currentPlayerRect->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(b.ui->nextPlayerPopUp->rectTransform->transform().localScale().x, 0.0f);
}

TEST(GameplayUITurnChange, FrontCardDropsRefillsAndRisesAgainAtTheBackOfTheRow) {
  PirateBoard b;
  b.board->ChangePlayerTurn();
  b.board->introAnimationIsPlaying = true;
  b.ui->UpdateTurns(*b.board->GetCurrentPiece(), false);
  // The queue turns when the turn change starts; the row only when the card has dropped.
  EXPECT_EQ(b.QueueNames(), (Names{"Octopus", "Crab"}));
  // Looked up once and followed to the end, because the card that drops is the same object that is
  // refilled and rises again, not a new one.
  auto* portrait = b.cardRoots[0]->transform().Find("Portrait")->gameObject().GetComponent<pb::RectTransform>();
  // 0.98 s is just before the one-second drop ends: the portrait is far down, yet the row still
  // has its old order. 0.1 s later the row must match the queue.
  b.h.Seconds(0.98f);
  EXPECT_LT(portrait->anchoredPosition().y, -350.0f);
  EXPECT_EQ(b.RowNames(), (Names{"Crab", "Octopus"}));
  b.h.Seconds(0.1f);
  EXPECT_EQ(b.RowNames(), (Names{"Octopus", "Parrot"}));
  b.h.Seconds(1.0f);
  EXPECT_NEAR(portrait->anchoredPosition().y, PirateBoard::kCardRestY, 1e-3f);
  EXPECT_EQ(b.ui->waitingPlayers.back().playerPort->text, "P1");
}

TEST(GameplayUIQueue, CardsFollowTheTurnOrderAndRoundsAreCounted) {
  // The inner lists are the queues expected after successive turn changes, front first. There are
  // as many lists as players, so the last one closes a full round and brings back the starting
  // order.
  struct Case {
    int players;
    std::vector<Names> queueAfterEachTurnChange;
  };
  const Case cases[] = {
      {2, {{"Parrot"}, {"Crab"}}},
      {3, {{"Octopus", "Parrot"}, {"Parrot", "Crab"}, {"Crab", "Octopus"}}},
      {6,
       {{"Octopus", "Shark", "Turtle", "Whale", "Parrot"},
        {"Shark", "Turtle", "Whale", "Parrot", "Crab"},
        {"Turtle", "Whale", "Parrot", "Crab", "Octopus"},
        {"Whale", "Parrot", "Crab", "Octopus", "Shark"},
        {"Parrot", "Crab", "Octopus", "Shark", "Turtle"},
        {"Crab", "Octopus", "Shark", "Turtle", "Whale"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players);
    PirateBoard b(InterfaceOptions{.players = c.players});
    // Docking: one card per waiting player, the surplus hidden and out of the queue.
    ASSERT_EQ(b.ui->waitingPlayers.size(), static_cast<std::size_t>(c.players - 1));
    for (std::size_t i = 0; i < b.cardRoots.size(); ++i)
      EXPECT_EQ(b.cardRoots[i]->gameObject().activeSelf(), i + 1 < static_cast<std::size_t>(c.players));
    EXPECT_EQ(b.ui->waitingPlayers.front().playerPort->text, "P2");
    EXPECT_EQ(b.ui->currentPlayerName->text, "Parrot");

    for (std::size_t turn = 0; turn < c.queueAfterEachTurnChange.size(); ++turn) {
      SCOPED_TRACE(turn);
      ASSERT_TRUE(b.HandOver());
      EXPECT_EQ(b.QueueNames(), c.queueAfterEachTurnChange[turn]);
      EXPECT_EQ(b.RowNames(), c.queueAfterEachTurnChange[turn]);
      // The banner slides only after a full round, and then shows the next round.
      bool fullRound = static_cast<int>(turn + 1) == c.players;
      // roundCount counts finished rounds from zero and the banner shows one more: with 3 players,
      // turns 0 and 1 leave 0 and "Round 1", turn 2 gives 1 and "Round 2".
      EXPECT_EQ(b.ui->roundCount, fullRound ? 1 : 0);
      EXPECT_EQ(b.ui->roundText->text, fullRound ? "Round 2" : "Round 1");
    }
    EXPECT_FLOAT_EQ(b.ui->RoundCounter->anchoredPosition().x, GameplayUI::kRoundBannerRestX);
  }
}

TEST(GameplayUIQueue, RoundBannerSlidesInAndOutAtTheBoundary) {
  PirateBoard b(InterfaceOptions{.players = 2});
  // With two players the second turn change ends the round, so the first is run to its end and the
  // second is started by hand to catch the banner on its way.
  ASSERT_TRUE(b.HandOver());
  b.board->ChangePlayerTurn();
  b.board->introAnimationIsPlaying = true;
  b.ui->UpdateTurns(*b.board->GetCurrentPiece(), false);
  b.h.Seconds(b.ui->enterDuration);
  EXPECT_NEAR(b.ui->RoundCounter->anchoredPosition().x, 0.0f, 20.0f);  // eased in, within a frame of the end
  b.h.Seconds(b.ui->enterDuration + 0.05f);
  EXPECT_FLOAT_EQ(b.ui->RoundCounter->anchoredPosition().x, GameplayUI::kRoundBannerRestX);
}

TEST(GameplayUIQueue, EliminatedPlayersCardLeavesForGoodAndTheRoundStillCountsEveryone) {
  PirateBoard b(InterfaceOptions{.players = 3});
  // Asked for before the turn change, the removal concerns the outgoing player: the Parrot's card
  // goes instead of being refilled. The flag must then be cleared, or the next hand-over would
  // remove another.
  b.ui->RemovePlayer();
  ASSERT_TRUE(b.HandOver());
  EXPECT_EQ(b.QueueNames(), (Names{"Octopus"}));
  EXPECT_EQ(b.RowNames(), (Names{"Octopus"}));
  EXPECT_FALSE(b.ui->removeNextPlayer);
  ASSERT_TRUE(b.HandOver());
  EXPECT_EQ(b.ui->roundText->text, "Round 1");
  // The third hand-over still opens round 2, although one card is gone.
  ASSERT_TRUE(b.HandOver());
  EXPECT_EQ(b.ui->roundText->text, "Round 2");
}

TEST(GameplayUIQueue, DebugKeyReplaysThePopUpForTheCurrentPlayer) {
  PirateBoard b;
  auto& badge = b.ui->nextPlayerPopUp->rectTransform->transform();
  b.h.input().Key(pb::KeyCode::U);
  b.h.Frames(1);
  b.h.Seconds(1.0f);
  EXPECT_NEAR(badge.localScale().x, 1.0f, 0.02f);
  EXPECT_EQ(b.ui->nextPlayerPopUp->portrait->sprite->name, "Parrot");
  b.h.Seconds(2.0f);
  EXPECT_FLOAT_EQ(badge.localScale().x, 0.0f);
}

struct GameOverCase {
  const char* label;
  bool winnerImage;
  bool particles;
};

class GameplayUIGameOver : public ::testing::TestWithParam<GameOverCase> {};

TEST_P(GameplayUIGameOver, PanelTakesOverAndTheFanfareLoopFollowsItsOpening) {
  PirateBoard b(InterfaceOptions{.winnerImage = GetParam().winnerImage, .particles = GetParam().particles});
  piece& winner = b.Player(3);
  b.ui->TriggerGameover(winner);
  float music = 0.0f;
  b.runtime().GetService<pb::AudioMixer>().GetFloat("MusicVolume", music);
  EXPECT_FLOAT_EQ(music, -80.0f);
  EXPECT_TRUE(b.h.Logged("True"));
  EXPECT_TRUE(b.ui->gameoverCanvas->interactable);
  EXPECT_TRUE(b.ui->gameoverCanvas->blocksRaycasts);
  EXPECT_FALSE(b.ui->gameplayCanvasGroup->interactable);
  EXPECT_FALSE(b.ui->gameplayCanvasGroup->blocksRaycasts);
  EXPECT_TRUE(b.intro->isPlaying());
  EXPECT_FALSE(b.loop->isPlaying());
  if (b.ui->Winner) {
    EXPECT_EQ(b.ui->Winner->sprite->name, "Octopus");
  }
  if (b.particles) {
    EXPECT_TRUE(b.particles->activeSelf());
  }

  // The loop starts in the very frame the opening is found stopped.
  while (b.intro->isPlaying()) {
    EXPECT_FALSE(b.loop->isPlaying());
    b.h.Frames(1);
  }
  // No frame is stepped between the loop's exit and this check, so a start even one frame late
  // fails.
  EXPECT_TRUE(b.loop->isPlaying());

  b.h.Seconds(2.0f * b.ui->enterDuration);
  EXPECT_FLOAT_EQ(b.ui->gameoverCanvas->alpha, 1.0f);
  EXPECT_FLOAT_EQ(b.ui->gameoverWindow->anchoredPosition().y, 0.0f);
  float offScreen = -static_cast<float>(b.runtime().screen().width);
  EXPECT_FLOAT_EQ(b.ui->gameplayWindow->anchoredPosition().y, offScreen);
  EXPECT_FLOAT_EQ(b.ui->leftBarFallback->anchoredPosition().y, offScreen);
  EXPECT_TRUE(b.loop->isPlaying());
}

// GoogleTest takes only letters, digits and underscores in these names, so they come from
// winnerImage and not from label, which has spaces. Another case with the same winnerImage would
// clash.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutOptionalParts, GameplayUIGameOver,
                         ::testing::Values(GameOverCase{"everything", true, true},
                                           GameOverCase{"no winner image, no particles", false, false}),
                         [](const auto& info) { return std::string(info.param.winnerImage ? "Full" : "Bare"); });

}  // namespace
