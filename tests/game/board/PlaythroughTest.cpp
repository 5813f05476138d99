#include <gtest/gtest.h>

#include "game/board/BoardLayout.h"
#include "tests/game/board/BoardFixture.h"

using namespace boardtest;

namespace {

// The coin boards' shipped layouts end every landing on their own and always come to a
// winner: four players throwing seeded dice play to the end without anyone stepping in.
TEST(Playthrough, TheCoinBoardsPlayToAWinner) {
  for (const char* scene : {"PirateIsland", "StickerPox"}) {
    auto layout = BoardLayout::LoadBoard(scene);
    ASSERT_TRUE(layout) << layout.message();
    BoardOptions o;
    o.ruleset = layout.layout->ruleset;
    o.kinds = layout.layout->kinds;
    o.withInterface = false;
    for (Tiles kind : layout.layout->popupKinds) o.popupKinds.push_back(kind);
    Board b(o);
    for (piece* p : b.seats) p->tokens = layout.layout->startTokens;
    int turnsPlayed = 0;
    while (!b.board->gameOver && turnsPlayed < 500) {
      const int roll = b.runtime().random().Range(1, 7);
      b.Throw(roll);
      ASSERT_TRUE(b.h.StepUntil([&] { return !b.turns->IsTurnRunning() || b.board->gameOver; }, 30.0f))
          << scene << ": a turn stalled on turn " << turnsPlayed;
      ++turnsPlayed;
    }
    EXPECT_TRUE(b.board->gameOver) << scene << " had no winner after " << turnsPlayed << " turns";
  }
}

}  // namespace
