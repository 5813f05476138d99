// A careless player on the menu and on every board: random taps, drags, holds, two-finger
// touches and keys, the pause overlay and the way to the menu in the middle of a turn. The
// game must never crash, trip an assertion or stall on itself.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/GameRunner.h"
#include "content/scenes/BoardRecipe.h"
#include "content/scenes/Scenes.h"

namespace {

class ChaosRuns : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(ChaosRuns, NeverStallOnTheirOwn) {
  auto [board, seed] = GetParam();
  GameRunner runner;
  ChaosResult r = runner.PlayChaos(board == "Menu" ? "" : board, 2 + seed % 5, 240.0, static_cast<std::uint64_t>(seed));
  EXPECT_FALSE(r.selfStalled) << "stalled on itself at " << r.stalledAt << " s: " << r.waiting;
  EXPECT_GT(r.actions, 100);
}

std::vector<std::tuple<std::string, int>> Runs() {
  std::vector<std::tuple<std::string, int>> runs;
  std::vector<std::string> scenes = {"Menu"};
  for (const BoardDescription* b : BoardScenes()) scenes.push_back(b->sceneName());
  // Twenty runs over the menu and the boards.
  for (int i = 0; i < 20; ++i) runs.emplace_back(scenes[static_cast<std::size_t>(i) % scenes.size()], 1 + i);
  return runs;
}

INSTANTIATE_TEST_SUITE_P(MenuAndBoards, ChaosRuns, ::testing::ValuesIn(Runs()), [](const auto& info) {
  return std::get<0>(info.param) + "_seed" + std::to_string(std::get<1>(info.param));
});

}  // namespace
