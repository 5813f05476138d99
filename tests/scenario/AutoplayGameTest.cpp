// Whole games played by the autoplayer, headless, on every seat count.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "app/GameRunner.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"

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

#include "app/Autoplayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/movementManager.h"
#include "game/services/GameEventLog.h"

namespace {

TEST(GameOver, PlayAgainSetsUpTheSameBoardWithTheSameCharacters) {
  pb::RuntimeOptions ro;
  ro.seed = 21;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  pb::Runtime runtime(ro);
  GameRunner::RegisterScenes(runtime);
  GameRunner::MakeSettingsRecord(runtime, 3);
  GameSettingsData::Instance(runtime)->playerCharacters = {{0, 5}, {1, 3}, {2, 0}};
  runtime.scenes().LoadNow("StickerPox");
  Autoplayer autoplayer(runtime);
  auto step = [&] { runtime.Step(1.0f / 60.0f); };
  while (!GameEventLog::Of(runtime).won() && runtime.time().time() < 3600.0f) {
    autoplayer.Tick();
    step();
  }
  ASSERT_TRUE(GameEventLog::Of(runtime).won());
  pb::Ref<movementManager> finished(movementManager::Instance(runtime));
  const std::string firstName = finished->players[0]->PlayerName;
  for (int i = 0; i < 300; ++i) step();
  pb::GameObject* again = runtime.Find("PlayAgainButton");
  ASSERT_NE(again, nullptr);
  runtime.input().script().Tap(again->GetComponent<pb::RectTransform>()->screenRect().center());
  for (int i = 0; i < 30; ++i) step();
  EXPECT_FALSE(finished);
  movementManager* fresh = movementManager::Instance(runtime);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(runtime.scenes().GetActiveScene().name, "StickerPox");
  ASSERT_EQ(fresh->players.size(), 3u);
  EXPECT_EQ(fresh->players[0]->PlayerName, firstName);
  EXPECT_FALSE(fresh->gameOver);
  EXPECT_EQ(GameSettingsData::Instance(runtime)->playerCharacters.size(), 3u);
}

TEST(GameOver, TheWayOutLeadsBackToTheMenuWithTheSameCount) {
  pb::RuntimeOptions ro;
  ro.seed = 17;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  pb::Runtime runtime(ro);
  GameRunner::RegisterScenes(runtime);
  GameRunner::MakeSettingsRecord(runtime, 2);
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
  EXPECT_EQ(runtime.scenes().GetActiveScene().name, "Menu");
  GameSettingsData* record = GameSettingsData::Instance(runtime);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->playerCharacters.empty());
  EXPECT_EQ(record->playerCount, 2);
  EXPECT_EQ(runtime.FindObjectsOfType<GameSettingsData>().size(), 1u);
}

}  // namespace
