// Games of fixed seeds play exactly as recorded: their traces, less the props' reactions,
// match the fixtures byte for byte. A change that alters how a board plays fails here; when the change is meant, record
// the fixtures again with
//   partyboard --headless --autoplay --board <Board> --players <N> --seed <S> --no-props --trace <file>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameRunner.h"
#include "app/TraceWriter.h"
#include "tests/support/TracedGame.h"

namespace {

struct Fixture {
  const char* board;
  int players;
  int seed;
};

std::string Recorded(const Fixture& f) {
  const std::filesystem::path file = std::filesystem::path(PB_SOURCE_DIR) / "tests/scenario/traces" /
                                     (std::string(f.board) + "-" + std::to_string(f.players) + "players-seed" +
                                      std::to_string(f.seed) + ".jsonl");
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "no fixture " << file;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TraceFixtures : public ::testing::TestWithParam<Fixture> {};

TEST_P(TraceFixtures, PlayByteForByteAsRecorded) {
  const Fixture& f = GetParam();
  const pb::test::TracedGame game = pb::test::PlayTraced(f.board, f.players, static_cast<std::uint64_t>(f.seed));
  // The props' own lines say how the scenery reacted; the game is everything else.
  const std::string played = game.WithoutProps();
  ASSERT_TRUE(game.result.won);
  const std::string recorded = Recorded(f);
  if (played == recorded) return;
  std::size_t at = 0;
  while (at < played.size() && at < recorded.size() && played[at] == recorded[at]) ++at;
  const std::size_t lineStart = recorded.rfind('\n', at) == std::string::npos ? 0 : recorded.rfind('\n', at) + 1;
  FAIL() << "the trace differs from byte " << at << "; recorded line:\n"
         << recorded.substr(lineStart, recorded.find('\n', at) - lineStart) << "\nplayed:\n"
         << played.substr(lineStart, played.find('\n', at) - lineStart);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TraceFixtures,
                         ::testing::Values(Fixture{"PirateIsland", 4, 1}, Fixture{"StickerPox", 2, 1}),
                         [](const auto& info) { return std::string(info.param.board); });

}  // namespace
