// Frame time of the real board at 1280x720 offscreen: Viduzi Zovizu (and, in the "Other"
// families, each of the other boards) for four players, every seat autoplayed, so pieces
// hop, the die rolls and the interface changes as in a game. Software GL (llvmpipe) when no
// GPU is there. Report the median of the repetitions.
//
// Two ways of pacing the frames:
// - BoardFrame, OtherBoardFrame: one runtime step with drawing, waited for with glFinish, and
//   the swap. The frame's work end to end: what the main thread does (our CPU, and the
//   software driver's vertex work and binning, which run on the calling thread) plus the
//   driver's rasterizing after it.
// - PacedBoardFrame, PacedOtherBoardFrame: as the game's own loop runs (Application::Run):
//   the step and the swap, no glFinish; the renderer waits on the frame before's fence
//   itself. The driver draws one frame while the main thread builds the next, so the
//   figure is the frame period a player sees, which tends to the larger of the two. Only the
//   loop's wait for the display's refresh is left out (it would pin the figure at 16.7 ms).
// The CPU column is the main thread's; allThreadsCpuMs adds the driver's raster threads.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>

#include "app/AutoplayDriver.h"
#include "app/GameRunner.h"
#include "engine/app/Window.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace {

struct Setup {
  std::unique_ptr<pb::Window> window;
  std::unique_ptr<pb::Runtime> runtime;
  pb::Renderer* renderer = nullptr;
  std::string error;

  Setup(const char* board, int samples, bool shadows) {
    pb::WindowOptions w;
    w.hidden = true;
    w.vsync = false;
    w.offscreenWithoutDisplay = true;
    window = pb::Window::Open(w, error);
    if (!window) return;
    pb::RuntimeOptions o;
    o.seed = 1;
    o.headless = false;
    o.echoLog = false;
    o.preferencesInMemory = true;
    runtime = std::make_unique<pb::Runtime>(o);
    int dw = 0, dh = 0;
    window->DrawableSize(dw, dh);
    runtime->screen().width = dw;
    runtime->screen().height = dh;
    renderer = &runtime->GetService<pb::Renderer>();
    renderer->antialiasingSamples = samples;
    // The board's interface draws over it, as in the game's window.
    pb::Runtime* r = runtime.get();
    renderer->AddUISource([r] { return &r->GetService<pb::UISystem>().BuildDrawList(); });
    GameRunner::RegisterScenes(*runtime);
    GameRunner::MakeSettingsRecord(*runtime, 4);
    pb::GameObject& driver = runtime->CreateObject("Autoplayer");
    driver.AddComponent<AutoplayDriver>();
    runtime->DontDestroyOnLoad(driver);
    runtime->scenes().LoadNow(board);
    // Past the opening: uploads done, the first throws under way.
    for (int i = 0; i < 240; ++i) runtime->Step(1.0f / 60.0f);
    // Only now: the board brings its sun's shadows in after the first frame, which would undo
    // an earlier switch.
    if (!shadows)
      for (pb::Light* light : runtime->FindObjectsOfType<pb::Light>()) light->shadows = pb::LightShadows::None;
    renderer->Finish();
  }
  ~Setup() {
    runtime.reset();
    window.reset();
  }
};

enum class Pacing { FinishEachFrame, AsTheGame };

void RunFrames(benchmark::State& state, const char* board, int samples, bool shadows, Pacing pacing) {
  Setup s(board, samples, shadows);
  if (!s.renderer || !s.renderer->ok()) {
    state.SkipWithError(("no GL ES 3 context: " + s.error).c_str());
    return;
  }
  if (s.renderer->stats().triangles == 0) {
    state.SkipWithError("the board drew nothing: run the bench from its build folder, beside the game's content");
    return;
  }
  // CPU of every thread of the process, the software renderer's raster threads included: on
  // software GL that is the frame's real work, and a busy machine changes it far less than
  // the wall time.
  auto processSeconds = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  double drawCalls = 0, triangles = 0, frames = 0;
  const double cpuStart = processSeconds();
  for (auto _ : state) {
    s.runtime->Step(1.0f / 60.0f);
    if (pacing == Pacing::FinishEachFrame) s.renderer->Finish();
    s.window->Swap();
    drawCalls += s.renderer->stats().drawCalls;
    triangles += s.renderer->stats().triangles;
    ++frames;
  }
  // The timing ends with the last frame still being drawn (one frame in 300); its CPU counts.
  if (pacing == Pacing::AsTheGame) s.renderer->Finish();
  state.counters["allThreadsCpuMs"] = (processSeconds() - cpuStart) * 1e3 / frames;
  state.counters["drawCalls"] = drawCalls / frames;
  state.counters["triangles"] = triangles / frames;
}

void BoardFrame(benchmark::State& state) {
  RunFrames(state, "PirateIsland", static_cast<int>(state.range(0)), state.range(1) != 0, Pacing::FinishEachFrame);
}

void PacedBoardFrame(benchmark::State& state) {
  RunFrames(state, "PirateIsland", static_cast<int>(state.range(0)), state.range(1) != 0, Pacing::AsTheGame);
}

constexpr const char* kOtherBoards[] = {"StickerPox", "FloorIsLava", "LostMermaid", "HairSalon"};

void OtherBoardFrame(benchmark::State& state) {
  const char* board = kOtherBoards[state.range(0)];
  state.SetLabel(board);
  RunFrames(state, board, static_cast<int>(state.range(1)), true, Pacing::FinishEachFrame);
}

void PacedOtherBoardFrame(benchmark::State& state) {
  const char* board = kOtherBoards[state.range(0)];
  state.SetLabel(board);
  RunFrames(state, board, static_cast<int>(state.range(1)), true, Pacing::AsTheGame);
}
// Repetitions of 300 frames each, reported by their aggregates.
void Frames(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Viduzi Zovizu: msaa:0 is what an interactive window on software GL gets, msaa:4 what
// screenshots (and GPUs) get; shadows:0 turns the sun's shadows off for comparison.
void ViduziZovizuCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"msaa", "shadows"})->Args({0, 1})->Args({4, 1})->Args({0, 0});
  Frames(b);
}

// The other four boards with shadows, without and with MSAA (board: 0 Dudadez Aze,
// 1 Vudid Od Udid, 2 Zaru Rivoviz, 3 Rado Vuzuv).
void OtherBoardCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"board", "msaa"})->ArgsProduct({{0, 1, 2, 3}, {0, 4}});
  Frames(b);
}

BENCHMARK(BoardFrame)->Apply(ViduziZovizuCases);
BENCHMARK(OtherBoardFrame)->Apply(OtherBoardCases);
BENCHMARK(PacedBoardFrame)->Apply(ViduziZovizuCases);
BENCHMARK(PacedOtherBoardFrame)->Apply(OtherBoardCases);

}  // namespace
