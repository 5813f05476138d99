#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/anim/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace pb {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// The interface's animatable properties, for animation clips.
void BindAnimatedProperties(Runtime& runtime) {
  auto& bindings = runtime.GetService<AnimationBindings>();
  bindings.BindFloat<CanvasGroup>("alpha", [](CanvasGroup& g, float a) { g.alpha = a; });
  bindings.BindColor<Graphic>("color", [](Graphic& g, Color c) { g.color = c; });
  bindings.BindFloat<Graphic>("alpha", [](Graphic& g, float a) { g.color.a = a; });
  bindings.BindFloat<Image>("fillAmount", [](Image& i, float f) { i.fillAmount = f; });
  bindings.BindFloat<RectTransform>("anchoredPosition.x",
                                    [](RectTransform& r, float x) { r.SetAnchoredPositionX(x); });
  bindings.BindFloat<RectTransform>("anchoredPosition.y",
                                    [](RectTransform& r, float y) { r.SetAnchoredPositionY(y); });
}

}  // namespace

UISystem::UISystem(Runtime& runtime) : runtime_(runtime) {
  runtime.GetService<EventSystem>();
  BindAnimatedProperties(runtime);
  // Before the renderer's own Render hooks (order 0), so it draws this frame's layout.
  renderHook_ = runtime.AddPhaseHook(FramePhase::Render, [this] { UpdateLayout(); }, -100);
}

UISystem::~UISystem() { runtime_.RemovePhaseHook(renderHook_); }

void UISystem::RegisterCanvas(Canvas& canvas) {
  for (auto& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; }),
                  canvases_.end());
}

std::vector<Canvas*> UISystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (const auto& c : canvases_)
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->instanceId() < b->instanceId();
  });
  return out;
}

void UISystem::UpdateLayout() {
  for (Canvas* c : RootCanvases()) {
    c->Refresh();
    LayOut(c->gameObject());
  }
}

void UISystem::LayOut(GameObject& object) {
  if (!object.activeSelf()) return;
  if (auto* r = object.GetComponent<RectTransform>()) r->Place();
  for (auto* group : object.GetComponents<HorizontalOrVerticalLayoutGroup>())
    if (group->enabled()) group->SetLayout();
  for (Transform* child : object.transform().children()) LayOut(child->gameObject());
}

void UISystem::Walk(GameObject& object, Canvas& canvas, State state, std::vector<Entry>& out) const {
  if (!object.activeSelf()) return;
  for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      state.alpha = g->alpha;
      state.blocks = g->blocksRaycasts;
    } else {
      state.alpha *= g->alpha;
      state.blocks = state.blocks && g->blocksRaycasts;
    }
  }
  if (auto* mask = object.GetComponent<RectMask2D>())
    if (mask->enabled())
      if (auto* r = object.GetComponent<RectTransform>()) {
        Rect area = r->screenRect();
        state.clip = state.clipped ? Intersect(state.clip, area) : area;
        state.clipped = true;
      }
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->enabled()) out.push_back({g, &canvas, state.alpha, state.blocks, state.clipped, state.clip});
  for (Transform* child : object.transform().children()) Walk(child->gameObject(), canvas, state, out);
}

void UISystem::Collect(const Canvas* only, std::vector<Entry>& out) const {
  for (Canvas* c : RootCanvases())
    if (!only || c == only) Walk(c->gameObject(), *c, State{}, out);
}

const UIDrawList& UISystem::BuildDrawList() {
  UpdateLayout();
  drawList_.items.clear();
  std::vector<Entry> entries;
  Collect(nullptr, entries);
  for (const Entry& e : entries) {
    RectTransform* r = e.graphic->rectTransform();
    if (!r) continue;
    float fade = e.alpha * e.graphic->tint.a;
    if (fade <= 0.0f) continue;
    UIDrawItem placed;
    r->GetWorldCorners(placed.corners);
    if (e.clipped && !Overlaps(e.clip, r->screenRect())) continue;
    Color c = e.graphic->color * e.graphic->tint;
    c.a = e.graphic->color.a * fade;
    placed.color = c;
    placed.clipped = e.clipped;
    placed.clip = e.clip;
    e.graphic->Populate(placed, fade, drawList_);
  }
  return drawList_;
}

void UISystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results, const Canvas* canvas) const {
  results.clear();
  std::vector<Entry> entries;
  Collect(canvas, entries);
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
    const Entry& e = entries[static_cast<size_t>(i)];
    if (!e.graphic->raycastTarget || !e.blocks) continue;
    if (e.clipped && !e.clip.Contains(screenPoint)) continue;
    if (!e.graphic->Raycast(screenPoint)) continue;
    RaycastResult hit;
    hit.gameObject = &e.graphic->gameObject();
    hit.graphic = e.graphic;
    hit.sortingOrder = e.canvas->sortingOrder;
    hit.depth = i;
    hit.index = static_cast<int>(results.size());
    hit.screenPosition = screenPoint;
    results.push_back(hit);
  }
}

}  // namespace pb
