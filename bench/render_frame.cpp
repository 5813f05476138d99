// Frame time of the render test card at 1280x720 offscreen: one runtime step (game logic,
// particles, the interface) with drawing, waited for with glFinish, and the swap. Software GL
// (llvmpipe) when no GPU is there. Report the median of the repetitions.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/TestCard.h"
#include "engine/app/Window.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Light.h"

namespace {

struct Setup {
  std::unique_ptr<pb::Window> window;
  std::unique_ptr<pb::Runtime> runtime;
  pb::Renderer* renderer = nullptr;
  std::string error;

  explicit Setup(int samples) {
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
    pb::RegisterTestCard(*runtime);
    runtime->scenes().LoadNow("TestCard");
    for (int i = 0; i < 30; ++i) runtime->Step(1.0f / 60.0f);  // uploads, atlases, particles under way
    renderer->Finish();
  }
  ~Setup() {
    runtime.reset();
    window.reset();
  }
};

void TestCardFrame(benchmark::State& state) {
  Setup s(static_cast<int>(state.range(0)));
  if (state.range(1) == 0)
    for (pb::Light* light : s.runtime->FindObjectsOfType<pb::Light>()) light->shadows = pb::LightShadows::None;
  if (!s.renderer || !s.renderer->ok()) {
    state.SkipWithError(("no GL ES 3 context: " + s.error).c_str());
    return;
  }
  for (auto _ : state) {
    s.runtime->Step(1.0f / 60.0f);
    s.renderer->Finish();
    s.window->Swap();
  }
  state.counters["drawCalls"] = s.renderer->stats().drawCalls;
  state.counters["triangles"] = s.renderer->stats().triangles;
}
// msaa:4 is what screenshots (and GPUs) get, msaa:0 what an interactive window on software GL
// gets; shadows:0 turns the sun's shadows off for comparison.
BENCHMARK(TestCardFrame)
    ->ArgNames({"msaa", "shadows"})
    ->Args({4, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
