// Whole Vudid Od Udid games played by the autoplayer, headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

#include "app/Autoplayer.h"
#include "app/GameRunner.h"
#include "app/TraceWriter.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/services/GameEventLog.h"
#include "tests/support/TracedGame.h"

namespace {

// The players of the trace's last landing snapshot that are still in: their ports.
std::vector<int> StillInAtTheEnd(const std::string& trace) {
  // The last landing line in the trace holds the final state of the players, so the search runs
  // from the back. A trace with no landing gives an empty list, which can never equal the single
  // winner the test expects.
  const std::size_t land = trace.rfind("\"event\":\"land\"");
  std::vector<int> ports;
  if (land == std::string::npos) return ports;
  const std::size_t end = trace.find('\n', land);
  const std::string line = trace.substr(land, end - land);
  for (std::size_t at = line.find("{\"port\":"); at != std::string::npos; at = line.find("{\"port\":", at + 1)) {
    // The 8 skips the characters of {"port": so atoi starts on the number and stops at the first
    // non-digit.
    const int port = std::atoi(line.c_str() + at + 8);
    // The search for the alive flag stops at this entry's own closing brace. Without that bound, a
    // player who is out would be counted in because of a later player's flag. It relies on an
    // entry holding no nested object.
    const std::size_t close = line.find('}', at);
    if (line.substr(at, close - at).find("\"alive\":true") != std::string::npos) ports.push_back(port);
  }
  return ports;
}

class FloorIsLavaGames : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(FloorIsLavaGames, EndWithTheLastPlayerStandingAsTheWinner) {
  auto [players, seed] = GetParam();
  pb::test::TracedGame game = pb::test::PlayTraced("FloorIsLava", players, seed);
  const GameResult& r = game.result;
  // A stalled game has no winner to compare, so the test stops here and names what the game was
  // waiting for.
  ASSERT_FALSE(r.stalled) << "stalled: " << r.waiting;
  ASSERT_TRUE(r.won);
  // Comparing whole lists checks two things at once: exactly one player is still in, and that
  // player is the reported winner.
  EXPECT_EQ(StillInAtTheEnd(game.trace), std::vector<int>{r.winnerPort});
  EXPECT_NE(game.trace.find("\"purpose\":\"rescue\""), std::string::npos) << "nobody was rescued by the fairy";
}

// Range leaves out its upper end, so this gives 2 to 6 players with seeds 1 to 10, 50 games in
// all.
INSTANTIATE_TEST_SUITE_P(AllSeatCounts, FloorIsLavaGames,
                         ::testing::Combine(::testing::Range(2, 7), ::testing::Range(1, 11)),
                         [](const auto& info) {
                           return "P" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(FloorIsLavaTraces, SameSeedGivesTheSameBytes) {
  pb::test::TracedGame a = pb::test::PlayTraced("FloorIsLava", 4, 3), b = pb::test::PlayTraced("FloorIsLava", 4, 3);
  EXPECT_EQ(a.trace, b.trace);
  // Two empty traces would also be equal. These checks make sure the compared game really had a
  // pick, a lava event and a player going out.
  EXPECT_NE(a.trace.find("\"event\":\"pick\""), std::string::npos);
  EXPECT_NE(a.trace.find("\"event\":\"lava\""), std::string::npos);
  EXPECT_NE(a.trace.find("\"alive\":false"), std::string::npos);
}

// On a tall phone screen the markers, the button and its control are where the taps land too.
TEST(FloorIsLavaAutoplayer, PlaysAGameToItsEndOnATallScreen) {
  pb::RuntimeOptions ro;
  ro.seed = 4;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  pb::Runtime runtime(ro);
  // The size is set before the scene loads, so the scene starts on the tall screen.
  runtime.screen().width = 720;
  runtime.screen().height = 1280;
  GameRunner::RegisterScenes(runtime);
  GameRunner::MakeSettingsRecord(runtime, 3);
  runtime.scenes().LoadNow("FloorIsLava");
  int picks = 0;
  GameEventLog::Of(runtime).AddListener([&picks](const GameEvent& e) { picks += e.kind == GameEvent::Kind::Pick; });
  Autoplayer autoplayer(runtime);
  // The limit is game time: 3600 s at 60 steps a second is about 216000 steps. A game that never
  // ends then fails the check below instead of hanging the test.
  while (!GameEventLog::Of(runtime).won() && runtime.time().time() < 3600.0f) {
    autoplayer.Tick();
    runtime.Step(1.0f / 60.0f);
  }
  EXPECT_TRUE(GameEventLog::Of(runtime).won());
  EXPECT_GT(picks, 0);
}

// The autoplayer presses the lava button both ways a person can: on the board and with the
// on-screen control.
TEST(FloorIsLavaAutoplayer, PressesTheLavaButtonBothWays) {
  int remote = 0, lava = 0;
  // Counts add up over the seeds, and another game is played only while one way is still unseen:
  // remote at 0 means no press by the control, remote equal to lava means none on the board. With
  // remote 2 and lava 5 after seed 1, the loop ends there.
  for (int seed = 1; seed <= 3 && (remote == 0 || remote == lava); ++seed) {
    pb::RuntimeOptions ro;
    ro.seed = static_cast<std::uint64_t>(seed);
    ro.echoLog = false;
    ro.preferencesInMemory = true;
    pb::Runtime runtime(ro);
    GameRunner::RegisterScenes(runtime);
    GameRunner::MakeSettingsRecord(runtime, 3);
    runtime.scenes().LoadNow("FloorIsLava");
    pb::GameObject* control = runtime.Find("LavaButtonControl");
    if (!control) {
      // Hidden until the button is up: find it among inactive objects.
      for (pb::Button* b : runtime.FindObjectsOfType<pb::Button>(true))
        if (b->gameObject().name == "LavaButtonControl") control = &b->gameObject();
    }
    ASSERT_NE(control, nullptr);
    // This counts clicks on the control alone, while the listener below counts every lava event,
    // so lava minus remote is what came from the board.
    control->GetComponent<pb::Button>()->onClick.AddListener([&remote] { ++remote; });
    GameEventLog::Of(runtime).AddListener([&lava](const GameEvent& e) { lava += e.kind == GameEvent::Kind::Lava; });
    Autoplayer autoplayer(runtime);
    while (!GameEventLog::Of(runtime).won() && runtime.time().time() < 3600.0f) {
      autoplayer.Tick();
      runtime.Step(1.0f / 60.0f);
    }
  }
  EXPECT_GT(remote, 0) << "never with the control";
  EXPECT_GT(lava, remote) << "never on the button itself";
}

}  // namespace
