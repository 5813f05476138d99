// One frame (Runtime::Step) with 1,000 running tweens: a DOMove on each of 1,000 objects,
// looping forever as a yoyo. Goal: at most 100 microseconds per frame.
#include <benchmark/benchmark.h>

#include "engine/core/Harness.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

void BM_FrameWithThousandTweens(benchmark::State& state) {
  pb::Harness harness(1);
  harness.Build("Bench", [](pb::Runtime& runtime) {
    for (int i = 0; i < 1000; ++i) {
      pb::GameObject& object = runtime.CreateObject("mover");
      object.transform().SetPosition({static_cast<float>(i), 0, 0});
    }
  });
  pb::Runtime& runtime = harness.runtime();
  for (pb::GameObject* root : runtime.RootObjects(runtime.scenes().GetActiveScene().handle)) {
    pb::Transform& t = root->transform();
    pb::DOMove(t, t.position() + pb::Vector3{0, 5, 3}, 1.5f).SetLoops(-1, pb::LoopType::Yoyo);
  }
  harness.Frames(2);  // every tween has started
  if (runtime.GetService<pb::TweenManager>().ActiveCount() != 1000) state.SkipWithError("tweens missing");
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  state.counters["tweens"] = runtime.GetService<pb::TweenManager>().ActiveCount();
}
BENCHMARK(BM_FrameWithThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
