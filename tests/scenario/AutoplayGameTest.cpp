// Whole games played by the autoplayer, headless, on every seat count.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "app/GameRunner.h"
#include "app/TraceWriter.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"
#include "tests/support/TracedGame.h"

namespace {

// One whole autoplayed game of `board`; checks that it ended with a winner in the game and
// gives the result for the board's own checks.
GameResult PlayToTheEnd(const char* board, int players, int seed) {
  GameOptions options;
  options.board = board;
  options.players = players;
  options.autoplay = true;
  options.headless = true;
  GameRunner runner;
  GameResult r = runner.Play(options, static_cast<std::uint64_t>(seed), nullptr);
  // These are EXPECT checks because googletest's ASSERT macros return without a value and so need
  // a void function. After a failure the result is still returned, and the caller's own check runs
  // as well.
  EXPECT_FALSE(r.stalled) << "stalled: " << r.waiting;
  EXPECT_TRUE(r.won);
  EXPECT_GE(r.winnerPort, 1);
  EXPECT_LE(r.winnerPort, players);
  EXPECT_GT(r.turns, 0);
  return r;
}

// Every seat count 2..6, ten seeds each.
const auto kSeatsAndSeeds = ::testing::Combine(::testing::Range(2, 7), ::testing::Range(1, 11));
// Builds names such as "P4_seed7". Googletest needs them unique and made of letters, digits and
// underscores; the pair of numbers gives a different name for each of the 50 games of a board.
std::string SeatsAndSeedName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  return "P" + std::to_string(std::get<0>(info.param)) + "_seed" + std::to_string(std::get<1>(info.param));
}

// An empty fixture that just carries the seat count and seed. Each board has its own, so its games
// are listed and filtered under its own name.
class PirateIslandGames : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PirateIslandGames, EndWithAWinnerHoldingThreeCoins) {
  auto [players, seed] = GetParam();
  EXPECT_EQ(PlayToTheEnd("PirateIsland", players, seed).winnerTokens, 3);
}

INSTANTIATE_TEST_SUITE_P(AllSeatCounts, PirateIslandGames, kSeatsAndSeeds, SeatsAndSeedName);

// Dudadez Aze: the first player rid of every pox sticker wins.
class StickerPoxGames : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(StickerPoxGames, EndWithAWinnerHoldingNoSticker) {
  auto [players, seed] = GetParam();
  EXPECT_EQ(PlayToTheEnd("StickerPox", players, seed).winnerTokens, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSeatCounts, StickerPoxGames, kSeatsAndSeeds, SeatsAndSeedName);

class HairSalonGames : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(HairSalonGames, EndWithAWinnerWearingTheWholeLook) {
  auto [players, seed] = GetParam();
  GameOptions options;
  options.board = "HairSalon";
  options.players = players;
  options.autoplay = true;
  options.headless = true;
  GameRunner runner;
  GameResult r = runner.Play(options, static_cast<std::uint64_t>(seed), nullptr);
  // Unlike PlayToTheEnd, this stops at a stalled or unwon game, so the winner's port and look are
  // read from a finished game alone.
  ASSERT_FALSE(r.stalled) << "stalled: " << r.waiting;
  ASSERT_TRUE(r.won);
  EXPECT_GE(r.winnerPort, 1);
  EXPECT_LE(r.winnerPort, players);
  EXPECT_EQ(r.winnerLookParts, 3);
}

INSTANTIATE_TEST_SUITE_P(AllSeatCounts, HairSalonGames,
                         ::testing::Combine(::testing::Range(2, 7), ::testing::Range(1, 11)),
                         [](const auto& info) {
                           return "P" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

class Traces : public ::testing::TestWithParam<const char*> {};

TEST_P(Traces, SameSeedGivesTheSameBytes) {
  // Both games run in one process with equal arguments, so state left behind by the first would
  // show up as a difference in the second.
  const pb::test::TracedGame a = pb::test::PlayTraced(GetParam(), 3, 5), b = pb::test::PlayTraced(GetParam(), 3, 5);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_EQ(a.result.turns, b.result.turns);
  // Two empty traces would also be equal; finding the start and the win shows that a whole game
  // was written.
  EXPECT_NE(a.trace.find("\"event\":\"start\""), std::string::npos);
  EXPECT_NE(a.trace.find("\"event\":\"win\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Boards, Traces, ::testing::Values("PirateIsland", "HairSalon"));

// The quoted value of `key` in one trace line ("" when absent).
std::string Field(const std::string& line, const std::string& key) {
  // The opening quote is part of the search, so "style" does not match inside a longer key such as
  // "hairstyle". For key `option` the pattern is 10 characters long, and in `"option":"red"` the
  // value is read from there up to the next quote, giving red. An unquoted value, such as a
  // number, counts as absent.
  const std::string open = "\"" + key + "\":\"";
  const std::size_t at = line.find(open);
  if (at == std::string::npos) return "";
  const std::size_t from = at + open.size();
  return line.substr(from, line.find('"', from) - from);
}

// Every answered panel is in the trace, and the landing it belongs to carries the chosen look.
TEST(Traces, SalonChoicesAndLooksAreWritten) {
  const pb::test::TracedGame game = pb::test::PlayTraced("HairSalon", 2, 2);
  const std::string& trace = game.trace;
  const GameResult& r = game.result;
  ASSERT_TRUE(r.won);
  const std::size_t choice = trace.find("\"event\":\"choice\"");
  ASSERT_NE(choice, std::string::npos);
  // The cut starts at the event key, not at the start of the line, so Field sees what is written
  // from there to the line's end.
  const std::string line = trace.substr(choice, trace.find('\n', choice) - choice);
  const std::string category = Field(line, "category"), option = Field(line, "option");
  ASSERT_TRUE(category == "style" || category == "color" || category == "accessory") << line;
  ASSERT_FALSE(option.empty()) << line;
  // Searching from the choice onward finds the first landing written after it, not one from an
  // earlier turn.
  const std::size_t land = trace.find("\"event\":\"land\"", choice);
  ASSERT_NE(land, std::string::npos);
  const std::string landLine = trace.substr(land, trace.find('\n', land) - land);
  // The choice names its category as a value, and the landing uses that category as a key:
  // category "color" with option "red" must appear as `"color":"red"`.
  EXPECT_NE(landLine.find("\"" + category + "\":\"" + option + "\""), std::string::npos) << line << "\n" << landLine;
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
  // With no taps the game cannot move on, so Play returns because the runner gives up by itself.
  // The checks then want a stall, no win, the phase it was stuck in, and at least the stall limit
  // in game time.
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
  // Keeps preferences in memory, so a run neither depends on saved ones nor leaves any behind. The
  // scenes must be registered before a test loads one by name.
  ro.preferencesInMemory = true;
  auto runtime = std::make_unique<pb::Runtime>(ro);
  GameRunner::RegisterScenes(*runtime);
  GameRunner::MakeSettingsRecord(*runtime, players);
  return runtime;
}

TEST(GameOver, PlayAgainSetsUpTheSameBoardWithTheSameCharacters) {
  auto owned = GameRuntime(21, 3);
  pb::Runtime& runtime = *owned;
  // Written into the record before the scene loads, since the board takes its characters from
  // there. The second numbers, 5, 3 and 0, are not in seat order, so a board set up with default
  // characters would not pass for the same one.
  GameSettingsData::Instance(runtime)->playerCharacters = {{0, 5}, {1, 3}, {2, 0}};
  runtime.scenes().LoadNow("StickerPox");
  Autoplayer autoplayer(runtime);
  auto step = [&] { runtime.Step(1.0f / 60.0f); };
  // The autoplayer acts, then the game moves on by a sixtieth of a second. The limit of 3600 s of
  // game time turns a stuck game into a failed assertion below instead of an endless loop.
  while (!GameEventLog::Of(runtime).won() && runtime.time().time() < 3600.0f) {
    autoplayer.Tick();
    step();
  }
  ASSERT_TRUE(GameEventLog::Of(runtime).won());
  // A Ref turns false once its object is destroyed, which is how the test later sees that the old
  // board is gone. The name is copied as a string because it has to outlive that board.
  pb::Ref<movementManager> finished(movementManager::Instance(runtime));
  const std::string firstName = finished->players[0]->PlayerName;
  // 300 steps are 5 s of game time, enough for the button to be in place before its position on
  // screen is read.
  for (int i = 0; i < 300; ++i) step();
  pb::GameObject* again = runtime.Find("PlayAgainButton");
  ASSERT_NE(again, nullptr);
  // A scripted tap at the button's centre goes through the input system, as a player's would. The
  // 30 steps after it give half a second for the tap and the scene load.
  runtime.input().script().Tap(again->GetComponent<pb::RectTransform>()->screenRect().center());
  for (int i = 0; i < 30; ++i) step();
  EXPECT_FALSE(finished);
  // The instance is fetched again, since the board found earlier belonged to the scene that was
  // left.
  movementManager* fresh = movementManager::Instance(runtime);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(runtime.scenes().GetActiveScene().name, "StickerPox");
  ASSERT_EQ(fresh->players.size(), 3u);
  EXPECT_EQ(fresh->players[0]->PlayerName, firstName);
  EXPECT_FALSE(fresh->gameOver);
  EXPECT_EQ(GameSettingsData::Instance(runtime)->playerCharacters.size(), 3u);
}

TEST(GameOver, TheWayOutLeadsBackToTheMenuWithTheSameCount) {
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
  EXPECT_EQ(runtime.scenes().GetActiveScene().name, "Menu");
  // The record outlives the board's scene. Going to the menu empties the chosen characters but
  // keeps the count of 2, whereas playing again keeps the characters too. The last check makes
  // sure that the menu has not added a second record.
  GameSettingsData* record = GameSettingsData::Instance(runtime);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->playerCharacters.empty());
  EXPECT_EQ(record->playerCount, 2);
  EXPECT_EQ(runtime.FindObjectsOfType<GameSettingsData>().size(), 1u);
}

}  // namespace

#include "app/AutoplayDriver.h"

namespace {

// In a window the autoplayer runs as a component: it plays on through the way out after a
// win, and after its last game ends the program with status 0, as a headless run does.
TEST(WindowedAutoplay, PlaysItsGamesThenEndsTheProgramWithStatusZero) {
  auto owned = GameRuntime(6, 2);
  pb::Runtime& runtime = *owned;
  int starts = 0, wins = 0;
  // The listener is added before the first scene loads, so the first start is counted too. Each
  // comparison adds 1 when it holds and 0 otherwise.
  GameEventLog::Of(runtime).AddListener([&](const GameEvent& e) {
    starts += e.kind == GameEvent::Kind::Start;
    wins += e.kind == GameEvent::Kind::Win;
  });
  pb::GameObject& driver = runtime.CreateObject("Autoplayer");
  auto& autoplay = driver.AddComponent<AutoplayDriver>();
  autoplay.games = 2;
  autoplay.seed = 6;
  // The driver has to survive the scene loads between its games; destroyed with a scene, it could
  // not start the second game or end the program.
  runtime.DontDestroyOnLoad(driver);
  runtime.scenes().LoadNow("PirateIsland");
  while (!runtime.exitStatus() && runtime.time().time() < 7200.0f) runtime.Step(1.0f / 60.0f);
  // Checked before the status is read below, because the loop also ends at 7200 s of game time
  // with no status set.
  ASSERT_TRUE(runtime.exitStatus().has_value()) << "still playing after two hours of game time, in " << runtime.scenes().GetActiveScene().name;
  EXPECT_EQ(*runtime.exitStatus(), 0);
  // Exactly two starts: the driver ends the program after its last win without beginning a third
  // game.
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(wins, 2);
}

}  // namespace
