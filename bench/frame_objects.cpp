// One frame of the runtime with many updating behaviours, and the cost of loading a scene.
#include <benchmark/benchmark.h>

#include "engine/core/Harness.h"

using namespace pb;

namespace {

// Times a frame in which many objects each nudge their own transform through Update, and,
// separately, the repeated loading of a scene that a registered callback fills with such objects.
class Spinner : public Behaviour {
 public:
  void Update() override {
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + Vector3{0.01f, 0.0f, 0.0f} * runtime().time().deltaTime());
  }
};

void FrameWithUpdatingObjects(benchmark::State& state) {
  Harness h;
  const int count = static_cast<int>(state.range(0));
  h.Build("Many", [&](Runtime& r) {
    for (int i = 0; i < count; ++i) r.CreateObject("spinner").AddComponent<Spinner>();
  });
  // Two frames run before the timed loop, so first-frame work stays out of the figure.
  h.Frames(2);
  for (auto _ : state) h.Frames(1);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithUpdatingObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void LoadSceneOfObjects(benchmark::State& state) {
  Harness h;
  const int count = static_cast<int>(state.range(0));
  // The callback holds count by reference, so count must outlive every load.
  h->scenes().Register("Hundred", [&](Runtime& r) {
    for (int i = 0; i < count; ++i) {
      GameObject& o = r.CreateObject("item");
      o.AddComponent<Spinner>();
      // Each item gets a child, so an argument of 100 creates 200 objects per load.
      r.CreateObject("child", &o.transform());
    }
  });
  for (auto _ : state) h->scenes().LoadNow("Hundred");
}
BENCHMARK(LoadSceneOfObjects)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
