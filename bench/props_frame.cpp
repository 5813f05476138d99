// What the boards' props cost: one headless frame while the die rolls, with every prop in
// place and with the board built without them, side by side in one run. On a busy machine
// run it with --benchmark_enable_random_interleaving=true: otherwise every repetition without
// props runs before every one with them, and a change of load between the two reads as cost.
#include <benchmark/benchmark.h>

#include "app/GameRunner.h"
#include "engine/app/Window.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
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
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One drawn frame of the board at 1280x720 offscreen (software GL where there is no GPU), with
// the die thrown now and then, with props and without. MSAA off, as an interactive window on
// software GL gets.
void WindowFrame(benchmark::State& state) {
  pb::WindowOptions w;
  w.hidden = true;
  w.vsync = false;
  w.offscreenWithoutDisplay = true;
  w.width = 1280;
  w.height = 720;
  std::string error;
  auto window = pb::Window::Open(w, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  RuntimeOptions ro;
  ro.seed = 3;
  ro.headless = false;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  auto runtime = std::make_unique<Runtime>(ro);
  int dw = 0, dh = 0;
  window->DrawableSize(dw, dh);
  runtime->screen().width = dw;
  runtime->screen().height = dh;
  Renderer& renderer = runtime->GetService<Renderer>();
  renderer.antialiasingSamples = 0;
  GameRunner::RegisterScenes(*runtime);
  PropSwitch::Set(*runtime, state.range(1) != 0);
  GameRunner::MakeSettingsRecord(*runtime, 4);
  runtime->scenes().LoadNow(kBoards[state.range(0)]);
  for (int i = 0; i < 60; ++i) runtime->Step(1.0f / 60.0f);
  renderer.Finish();
  if (renderer.stats().triangles == 0) {
    state.SkipWithError("the board drew nothing: run the bench from its build folder, beside the game's content");
    return;
  }
  AddRandomForce* thrower = AddRandomForce::Instance(*runtime);
  int frame = 0;
  for (auto _ : state) {
    if (thrower && thrower->diceScript && !thrower->diceScript->isMoving && ++frame % 90 == 0) {
      thrower->waitingForClick = true;
      thrower->flingDieToPos(thrower->diceScript->transform().position() + Vector3{3, 0, 1});
    }
    runtime->Step(1.0f / 60.0f);
    renderer.Finish();
    window->Swap();
  }
  state.SetLabel(std::string(kBoards[state.range(0)]) + (state.range(1) ? " props" : " no props"));
  runtime.reset();
  window.reset();
}
BENCHMARK(WindowFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
