/*
 * Sets the screen size, builds a canvas with a scaler, then hands the canvas root to the test's
 * callback, which adds its panels. Tests keep the pointers they capture there and drive the scene
 * through the harness or the services.
 */
#pragma once
// A small interface scene for the UI tests: one canvas scaled from 1920 x 1080 and helpers
// to put panels on it.
#include <functional>
#include <string>

#include "engine/core/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace pb::test {

// Left as it is, a spec gives a 100 x 100 panel centred on its parent, so tests name only what
// differs.
struct PanelSpec {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{};
  Vector2 size{100.0f, 100.0f};
};

inline RectTransform& Panel(Runtime& r, const std::string& name, Transform& parent, PanelSpec s = {}) {
  RectTransform& rt = RectTransform::Create(r, name, &parent);
  rt.SetAnchors(s.anchorMin, s.anchorMax);
  rt.SetPivot(s.pivot);
  rt.SetSizeDelta(s.size);
  rt.SetAnchoredPosition(s.position);
  return rt;
}

inline Image& ImagePanel(Runtime& r, const std::string& name, Transform& parent, PanelSpec s = {}) {
  return Panel(r, name, parent, s).gameObject().AddComponent<Image>();
}

struct UIScene {
  Harness h;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;

  explicit UIScene(const std::function<void(Runtime&, Transform& canvasRoot)>& build = {}, int width = 1920,
                   int height = 1080) {
    h->screen().width = width;
    h->screen().height = height;
    h.Build("UI", [&](Runtime& r) {
      GameObject& root = r.CreateObject("Canvas");
      canvas = &root.AddComponent<Canvas>();
      scaler = &root.AddComponent<CanvasScaler>();
      scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
      scaler->referenceResolution = {1920, 1080};
      // An empty std::function throws when called, so a scene without a callback stops at the bare
      // canvas.
      if (build) build(r, root.transform());
    });
  }
  Runtime& runtime() { return h.runtime(); }
  EventSystem& events() { return h->GetService<EventSystem>(); }
  UISystem& ui() { return h->GetService<UISystem>(); }
  // Runs the layout directly instead of a frame, so tests can read new rectangles without stepping
  // the harness.
  void Resize(int width, int height) {
    h->screen().width = width;
    h->screen().height = height;
    ui().UpdateLayout();
  }
};

}  // namespace pb::test
