// Whole games played by the autoplayer, headless, on every seat count.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "app/GameRunner.h"

namespace {

class PirateIslandGames : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PirateIslandGames, EndWithAWinnerHoldingThreeCoins) {
  auto [players, seed] = GetParam();
  GameOptions options;
  options.board = "PirateIsland";
  options.players = players;
  options.autoplay = true;
  options.headless = true;
  GameRunner runner;
  GameResult r = runner.Play(options, static_cast<std::uint64_t>(seed), nullptr);
  ASSERT_FALSE(r.stalled) << "stalled: " << r.waiting;
  ASSERT_TRUE(r.won);
  EXPECT_GE(r.winnerPort, 1);
  EXPECT_LE(r.winnerPort, players);
  EXPECT_EQ(r.winnerTokens, 3);
  EXPECT_GT(r.turns, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSeatCounts, PirateIslandGames,
                         ::testing::Combine(::testing::Range(2, 7), ::testing::Range(1, 11)),
                         [](const auto& info) {
                           return "P" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(Traces, SameSeedGivesTheSameBytes) {
  auto run = [](std::string& out) {
    GameOptions options;
    options.board = "PirateIsland";
    options.players = 3;
    options.autoplay = true;
    options.headless = true;
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* f = open_memstream(&buffer, &size);
    GameRunner runner;
    GameResult r = runner.Play(options, 5, f);
    std::fclose(f);
    out.assign(buffer, size);
    std::free(buffer);
    return r;
  };
  std::string a, b;
  GameResult ra = run(a), rb = run(b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ra.turns, rb.turns);
  EXPECT_NE(a.find("\"event\":\"start\""), std::string::npos);
  EXPECT_NE(a.find("\"event\":\"win\""), std::string::npos);
}

}  // namespace

namespace {

TEST(Watchdog, AGameNobodyPlaysIsReportedAsAStallNamingTheWaitingPhase) {
  GameOptions options;
  options.board = "PirateIsland";
  options.players = 2;
  options.autoplay = false;  // no one ever taps
  options.headless = true;
  GameRunner runner;
  GameResult r = runner.Play(options, 1, nullptr);
  EXPECT_TRUE(r.stalled);
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.waiting, "waiting for a throw of the die");
  EXPECT_GE(r.gameSeconds, GameRunner::kStallSeconds);
}

}  // namespace
