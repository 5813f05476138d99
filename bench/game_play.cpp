// Whole-game speed headless, and the cost of one frame while the die rolls.
#include <benchmark/benchmark.h>

#include "app/Autoplayer.h"
#include "app/GameRunner.h"
#include "engine/core/Runtime.h"
#include "game/die/AddRandomForce.h"
#include "game/die/DiceReader.h"

using namespace pb;

namespace {

// Game seconds played per wall-clock second by a headless autoplayed four-player game.
void AutoplayedFourPlayerGame(benchmark::State& state, const char* board) {
  double game = 0.0, wall = 0.0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    GameOptions options;
    options.board = board;
    options.players = 4;
    options.autoplay = true;
    options.headless = true;
    GameRunner runner;
    GameResult r = runner.Play(options, seed++, nullptr);
    game += r.gameSeconds;
    wall += r.wallSeconds;
  }
  state.counters["game_s_per_wall_s"] = game / wall;
}
BENCHMARK_CAPTURE(AutoplayedFourPlayerGame, PirateIsland, "PirateIsland")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(AutoplayedFourPlayerGame, LostMermaid, "LostMermaid")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(AutoplayedFourPlayerGame, FloorIsLava, "FloorIsLava")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(AutoplayedFourPlayerGame, HairSalon, "HairSalon")->Unit(benchmark::kMillisecond)->Iterations(3);

// One headless frame of the board while the die is in the air or tumbling.
void FrameDuringRoll(benchmark::State& state, const char* board) {
  RuntimeOptions ro;
  ro.seed = 3;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  Runtime runtime(ro);
  GameRunner::RegisterScenes(runtime);
  GameRunner::MakeSettingsRecord(runtime, 4);
  runtime.scenes().LoadNow(board);
  // Past the salon's opening rise, after which its die is armed.
  for (int i = 0; i < 480; ++i) runtime.Step(1.0f / 60.0f);
  AddRandomForce* thrower = AddRandomForce::Instance(runtime);
  if (!thrower || !thrower->diceScript) {
    state.SkipWithError("no die in the scene");
    return;
  }
  DiceReader& reader = *thrower->diceScript;
  for (auto _ : state) {
    if (!reader.isMoving) {
      state.PauseTiming();
      // A fresh throw straight from the thrower, as a tap would ask for.
      thrower->waitingForClick = true;
      thrower->flingDieToPos(reader.transform().position() + Vector3{2.0f, 0.0f, 1.0f});
      while (!reader.isMoving) runtime.Step(1.0f / 60.0f);
      state.ResumeTiming();
    }
    runtime.Step(1.0f / 60.0f);
  }
}
BENCHMARK_CAPTURE(FrameDuringRoll, PirateIsland, "PirateIsland")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(FrameDuringRoll, LostMermaid, "LostMermaid")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(FrameDuringRoll, FloorIsLava, "FloorIsLava")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(FrameDuringRoll, HairSalon, "HairSalon")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
