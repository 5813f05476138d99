// The boards' props never change a game: with every prop in place a seeded game plays exactly
// as the same board built without its props, its trace less the props' own lines the same
// byte for byte, and the props do react on the way. (bench/props-sweep.sh runs the same check
// over ten seeds per player count.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/GameRunner.h"
#include "app/TraceWriter.h"

namespace {

struct Played {
  std::string game;  // the trace without the props' lines
  int propLines = 0;
  bool won = false;
};

Played Play(const std::string& board, int players, int seed, bool props) {
  GameOptions options;
  options.board = board;
  options.players = players;
  options.autoplay = true;
  options.headless = true;
  options.props = props;
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  GameRunner runner;
  GameResult r;
  {
    TraceWriter writer(out);
    r = runner.Play(options, static_cast<std::uint64_t>(seed), &writer);
  }
  std::fclose(out);
  Played p;
  p.won = r.won;
  std::istringstream lines(std::string(buffer, size));
  std::free(buffer);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"event\":\"prop\"") != std::string::npos)
      ++p.propLines;
    else
      p.game += line + "\n";
  }
  return p;
}

class PropsChangeNoGame : public ::testing::TestWithParam<const char*> {};

TEST_P(PropsChangeNoGame, SameSeedSameGameWithPropsAsWithout) {
  const std::string board = GetParam();
  int reactions = 0;
  for (int players = 2; players <= 6; ++players) {
    const int seed = players * 7;
    Played with = Play(board, players, seed, true);
    Played without = Play(board, players, seed, false);
    ASSERT_TRUE(without.won) << players << " players, seed " << seed;
    EXPECT_EQ(without.propLines, 0) << "a board without props reports no prop";
    EXPECT_TRUE(with.game == without.game) << players << " players, seed " << seed << ": the props changed the game";
    reactions += with.propLines;
  }
  EXPECT_GT(reactions, 0) << "the die never reached a prop";
}

INSTANTIATE_TEST_SUITE_P(Boards, PropsChangeNoGame, ::testing::Values("PirateIsland", "StickerPox", "FloorIsLava", "HairSalon", "LostMermaid"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
