// Whole games played by the autoplayer, headless, on every seat count.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "app/GameRunner.h"
#include "app/TraceWriter.h"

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
    GameResult r;
    {
      TraceWriter writer(f);
      r = runner.Play(options, 5, &writer);
    }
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
  EXPECT_EQ(r.waiting, "a throw of the die");
  EXPECT_GE(r.gameSeconds, GameRunner::kStallSeconds);
}

}  // namespace

#include "app/Autoplayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/movementManager.h"
#include "game/services/GameEventLog.h"

namespace {

// A quiet runtime with the game's scenes and a settings record for `players` seats.
std::unique_ptr<pb::Runtime> GameRuntime(std::uint64_t seed, int players) {
  pb::RuntimeOptions ro;
  ro.seed = seed;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  auto runtime = std::make_unique<pb::Runtime>(ro);
  GameRunner::RegisterScenes(*runtime);
  GameRunner::MakeSettingsRecord(*runtime, players);
  return runtime;
}

TEST(GameOver, TheHarbourButtonSetsUpTheIslandAgain) {
  auto owned = GameRuntime(17, 2);
  pb::Runtime& runtime = *owned;
  runtime.scenes().LoadNow("PirateIsland");
  Autoplayer autoplayer(runtime);
  auto step = [&] { runtime.Step(1.0f / 60.0f); };
  while (!GameEventLog::Of(runtime).won() && runtime.time().time() < 3600.0f) {
    autoplayer.Tick();
    step();
  }
  ASSERT_TRUE(GameEventLog::Of(runtime).won());
  pb::Ref<movementManager> finished(movementManager::Instance(runtime));
  for (int i = 0; i < 300; ++i) step();  // the panel slides in
  pb::GameObject* face = runtime.Find("MenuButton");
  ASSERT_NE(face, nullptr);
  runtime.input().script().Tap(face->GetComponent<pb::RectTransform>()->screenRect().center());
  for (int i = 0; i < 30; ++i) step();
  EXPECT_FALSE(finished);  // the old board is gone
  movementManager* fresh = movementManager::Instance(runtime);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->players.size(), 2u);  // same seats from the settings record
  EXPECT_FALSE(fresh->gameOver);
}

}  // namespace

#include "app/AutoplayDriver.h"

namespace {

// In a window the autoplayer runs as a component; after its last game the program ends with
// status 0, as a headless run does.
TEST(WindowedAutoplay, PlaysItsGamesOnTheSameBoardThenEndsTheProgramWithStatusZero) {
  auto owned = GameRuntime(6, 2);
  pb::Runtime& runtime = *owned;
  int starts = 0, wins = 0;
  GameEventLog::Of(runtime).AddListener([&](const GameEvent& e) {
    starts += e.kind == GameEvent::Kind::Start;
    wins += e.kind == GameEvent::Kind::Win;
  });
  pb::GameObject& driver = runtime.CreateObject("Autoplayer");
  auto& autoplay = driver.AddComponent<AutoplayDriver>();
  autoplay.games = 2;
  autoplay.seed = 6;
  runtime.DontDestroyOnLoad(driver);
  runtime.scenes().LoadNow("PirateIsland");
  while (!runtime.exitStatus() && runtime.time().time() < 7200.0f) runtime.Step(1.0f / 60.0f);
  ASSERT_TRUE(runtime.exitStatus().has_value()) << "still playing after two hours of game time";
  EXPECT_EQ(*runtime.exitStatus(), 0);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(wins, 2);
}

}  // namespace
