// The boards' props never change a game: with every prop in place a seeded game plays exactly
// as the same board built without its props, its trace less the props' own lines the same
// byte for byte, and the props do react on the way. (bench/props-sweep.sh runs the same check
// over ten seeds per player count.)
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TracedGame.h"

namespace {

// How many of a trace's lines are the props' own.
int PropLines(const pb::test::TracedGame& played) {
  int lines = 0;
  for (std::size_t at = played.trace.find("\"event\":\"prop\""); at != std::string::npos;
       at = played.trace.find("\"event\":\"prop\"", at + 1))
    ++lines;
  return lines;
}

class PropsChangeNoGame : public ::testing::TestWithParam<const char*> {};

TEST_P(PropsChangeNoGame, SameSeedSameGameWithPropsAsWithout) {
  const std::string board = GetParam();
  int reactions = 0;
  for (int players = 2; players <= 6; ++players) {
    const int seed = players * 7;
    const pb::test::TracedGame with = pb::test::PlayTraced(board, players, seed, true);
    const pb::test::TracedGame without = pb::test::PlayTraced(board, players, seed, false);
    ASSERT_TRUE(without.result.won) << players << " players, seed " << seed;
    EXPECT_EQ(PropLines(without), 0) << "a board without props reports no prop";
    EXPECT_TRUE(with.WithoutProps() == without.trace) << players << " players, seed " << seed
                                                       << ": the props changed the game";
    reactions += PropLines(with);
  }
  EXPECT_GT(reactions, 0) << "the die never reached a prop";
}

INSTANTIATE_TEST_SUITE_P(Boards, PropsChangeNoGame, ::testing::Values("PirateIsland", "StickerPox", "FloorIsLava", "HairSalon", "LostMermaid"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
