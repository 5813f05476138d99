// The interface's per-frame work on a board-sized screen: layout, the draw list, and the
// pointer's ray cast (which the die manager also asks every frame a finger is down).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Harness.h"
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

void RaycastPointer(benchmark::State& state) {
  Harness h;
  h->screen() = {2400, 1080, 400.0f};
  const int cards = static_cast<int>(state.range(0));
  h.Build("UI", [&](Runtime& r) { BuildInterface(r, cards); });
  EventSystem& events = h->GetService<EventSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll({1200, 540}).size());
}
BENCHMARK(RaycastPointer)->Arg(5)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
