// Whole runs through the menu: the autoplayer picks boards, player counts and characters with
// taps and drags, plays each game and goes back to the menu, as a person would.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "engine/core/Runtime.h"

TEST(MenuGames, EveryGameOfARunStartsFromTheMenuAndEndsWithAWinner) {
  GameOptions options;
  options.autoplay = true;
  options.headless = true;
  options.games = 20;
  options.seed = 3;
  std::set<std::string> boards;
  std::set<int> counts;
  int games = 0;
  GameRunner runner;
  runner.PlayThroughMenu(options, nullptr, [&](const std::string& board, const GameResult& r) {
    ASSERT_FALSE(r.stalled) << "stalled on " << board << ": " << r.waiting;
    EXPECT_TRUE(r.won);
    EXPECT_GE(r.players, 2);
    EXPECT_LE(r.players, 6);
    EXPECT_GE(r.winnerPort, 1);
    EXPECT_LE(r.winnerPort, r.players);
    boards.insert(board);
    counts.insert(r.players);
    ++games;
  });
  EXPECT_EQ(games, 20);
  // Every board that can be played is picked somewhere in the run, and more than one count.
  pb::Runtime runtime;
  GameRunner::RegisterScenes(runtime);
  for (const char* board : {"PirateIsland", "FloorIsLava", "LostMermaid", "HairSalon", "StickerPox"})
    if (runtime.scenes().IsRegistered(board)) {
      EXPECT_TRUE(boards.count(board)) << board << " never picked";
    }
  EXPECT_EQ(counts.size(), 5u);  // every count from 2 to 6
}
