// The interface's per-frame work on a board-sized screen: layout, the draw list, and the
// pointer's ray cast (which the die manager also asks every frame a finger is down); whole
// frames of an interface at rest, with one thing moving, and under a still mouse; and, on
// every board played by the autoplayer, how many layout passes and pointer casts a frame
// makes. The first benchmarks build against older trees too, so they pair with a baseline.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Autoplayer.h"
#include "app/GameRunner.h"
#include "engine/core/Harness.h"
#include "engine/input/Input.h"
#include "engine/tween/LoopType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITweens.h"

using namespace pb;

namespace {

// `cards` cards in a laid-out row, each a panel with a portrait, a swatch, two labels and
// three icons (seven graphics), under a faded group, plus a full-screen backdrop.
void BuildInterface(Runtime& r, int cards) {
  GameObject& root = r.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  RectTransform& backdrop = RectTransform::Create(r, "backdrop", &root.transform());
  backdrop.Stretch();
  backdrop.gameObject().AddComponent<Image>().raycastTarget = false;
  RectTransform& row = RectTransform::Create(r, "row", &root.transform());
  row.SetSizeDelta({1800, 200});
  row.gameObject().AddComponent<HorizontalLayoutGroup>().spacing = 4;
  row.gameObject().AddComponent<CanvasGroup>().alpha = 0.9f;
  for (int i = 0; i < cards; ++i) {
    RectTransform& card = RectTransform::Create(r, "card" + std::to_string(i), &row.transform());
    card.SetSizeDelta({60, 180});
    card.gameObject().AddComponent<Image>().cornerRadius = 12;
    card.gameObject().AddComponent<Button>();
    for (int part = 0; part < 6; ++part) {
      RectTransform& p = RectTransform::Create(r, "part", &card.transform());
      p.SetSizeDelta({40, 20});
      p.SetAnchoredPosition({0, 70.0f - 25.0f * static_cast<float>(part)});
      if (part < 2)
        p.gameObject().AddComponent<Text>().text = "P" + std::to_string(part + 1);
      else
        p.gameObject().AddComponent<Image>();
    }
  }
}

void BuildDrawList(benchmark::State& state) {
  Harness h;
  h->screen() = {2400, 1080, 400.0f};
  const int cards = static_cast<int>(state.range(0));
  h.Build("UI", [&](Runtime& r) { BuildInterface(r, cards); });
  UISystem& ui = h->GetService<UISystem>();
  std::size_t items = 0;
  for (auto _ : state) items = ui.BuildDrawList().items.size();
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BuildDrawList)->Arg(5)->Arg(60)->Unit(benchmark::kMicrosecond);

// One headless frame of the interface alone: `moving` cards resized by a running tween, and
// the mouse resting over the row when `mouse` is set.
void InterfaceFrame(benchmark::State& state) {
  Harness h;
  h->screen() = {2400, 1080, 400.0f};
  h.Build("UI", [&](Runtime& r) { BuildInterface(r, 60); });
  const bool moving = state.range(0) != 0;
  const bool mouse = state.range(1) != 0;
  if (mouse) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = {1200, 540};
    h->input().Push(e);
  }
  if (moving) {
    auto& card = *h->Find("card7")->GetComponent<RectTransform>();
    DOSizeDelta(card, {100, 180}, 1.0f).SetLoops(-1, LoopType::Yoyo);
  }
  h.Frames(2);
  for (auto _ : state) h.Frames(1);
}
BENCHMARK(InterfaceFrame)->ArgNames({"moving", "mouse"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

void RaycastPointer(benchmark::State& state) {
  Harness h;
  h->screen() = {2400, 1080, 400.0f};
  const int cards = static_cast<int>(state.range(0));
  h.Build("UI", [&](Runtime& r) { BuildInterface(r, cards); });
  EventSystem& events = h->GetService<EventSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll({1200, 540}).size());
}
BENCHMARK(RaycastPointer)->Arg(5)->Arg(60)->Unit(benchmark::kMicrosecond);

// Layout passes and pointer casts a frame on a board played by the autoplayer (headless,
// four players, its taps the only pointer) over its first two minutes, and the share of
// frames that were laid out twice (something changed both before the pointer pass and
// before drawing).
void AutoplayedBoardInterface(benchmark::State& state, const char* board) {
  double passes = 0, casts = 0, frames = 0, twice = 0;
  for (auto _ : state) {
    RuntimeOptions o;
    o.seed = 2;
    o.echoLog = false;
    o.preferencesInMemory = true;
    Runtime runtime(o);
    GameRunner::RegisterScenes(runtime);
    GameRunner::MakeSettingsRecord(runtime, 4);
    runtime.scenes().LoadNow(board);
    Autoplayer autoplayer(runtime);
    UISystem& ui = runtime.GetService<UISystem>();
    EventSystem& events = runtime.GetService<EventSystem>();
    const std::uint64_t passesBefore = ui.layoutPasses(), castsBefore = events.pointerCasts();
    constexpr int kFrames = 60 * 120;
    for (int i = 0; i < kFrames; ++i) {
      const std::uint64_t before = ui.layoutPasses();
      autoplayer.Tick();
      runtime.Step(1.0f / 60.0f);
      if (ui.layoutPasses() - before > 1) ++twice;
    }
    passes += static_cast<double>(ui.layoutPasses() - passesBefore);
    casts += static_cast<double>(events.pointerCasts() - castsBefore);
    frames += kFrames;
  }
  state.counters["layout_passes_per_frame"] = passes / frames;
  state.counters["pointer_casts_per_frame"] = casts / frames;
  state.counters["frames_laid_out_twice"] = twice / frames;
}
BENCHMARK_CAPTURE(AutoplayedBoardInterface, PirateIsland, "PirateIsland")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AutoplayedBoardInterface, StickerPox, "StickerPox")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AutoplayedBoardInterface, FloorIsLava, "FloorIsLava")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AutoplayedBoardInterface, LostMermaid, "LostMermaid")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AutoplayedBoardInterface, HairSalon, "HairSalon")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
