// What the boards' props cost: one headless frame while the die rolls, with every prop in
// place and with the board built without them, side by side in one run.
#include <benchmark/benchmark.h>

#include "app/GameRunner.h"
#include "engine/core/Runtime.h"
#include "game/die/AddRandomForce.h"
#include "game/die/DiceReader.h"
#include "game/props/PropSwitch.h"

using namespace pb;

namespace {

const char* const kBoards[] = {"PirateIsland", "StickerPox", "FloorIsLava", "LostMermaid", "HairSalon"};

// Throws now and then toward the tray's walls, where the props stand, and times only the
// frames in which the die is moving.
void FrameDuringRoll(benchmark::State& state) {
  const char* board = kBoards[state.range(0)];
  RuntimeOptions ro;
  ro.seed = 3;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  Runtime runtime(ro);
  GameRunner::RegisterScenes(runtime);
  PropSwitch::Set(runtime, state.range(1) != 0);
  GameRunner::MakeSettingsRecord(runtime, 4);
  runtime.scenes().LoadNow(board);
  for (int i = 0; i < 120; ++i) runtime.Step(1.0f / 60.0f);
  AddRandomForce* thrower = AddRandomForce::Instance(runtime);
  if (!thrower || !thrower->diceScript) {
    state.SkipWithError("no die in the scene");
    return;
  }
  DiceReader& reader = *thrower->diceScript;
  const Vector3 aims[] = {{3, 0, 0}, {-3, 0, 0}, {0, 0, 3}, {2, 0, 2}, {-2, 0, 2}};
  int throws = 0;
  for (auto _ : state) {
    if (!reader.isMoving) {
      state.PauseTiming();
      thrower->waitingForClick = true;
      thrower->flingDieToPos(reader.transform().position() + aims[throws++ % 5]);
      for (int i = 0; i < 600 && !reader.isMoving; ++i) runtime.Step(1.0f / 60.0f);
      state.ResumeTiming();
    }
    runtime.Step(1.0f / 60.0f);
  }
  state.SetLabel(std::string(board) + (state.range(1) ? " props" : " no props"));
}
BENCHMARK(FrameDuringRoll)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
