/*
 * Lays out the interface's rectangles, lists its graphics for drawing and finds those under a
 * screen point. UpdateLayout refreshes the root canvases, asks NeedsLayout whether anything
 * relevant changed, and if so has LayOut place the rectangles from each root down. BuildDrawList
 * and Raycast share one walk, Collect and Walk, which flattens the hierarchy into entries ordered
 * back to front. The entries live in entries_, which both overwrite, so they hold only until the
 * next walk. Changes are found by comparing the runtime's change counts with those stored at the
 * end of the last UpdateLayout.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceKind.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace pb {

namespace {

// Rectangles that do not meet give a zero size, not a negative one: x ranges 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10, and the width of -10 is raised to 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The upright box around four corners. For a rotated rectangle it is larger than the rectangle
// itself, so a rotated mask clips to its box and not to its slanted edges.
Rect Bounds(const Vector2 c[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Touching edges count as overlap (0 to 10 against 10 to 20 passes), so culling by this test keeps
// a borderline graphic.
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
  // Position goes through the setters, one axis at a time, so that the rectangle places itself and
  // a clip that animates x leaves y alone.
  bindings.BindFloat<RectTransform>("anchoredPosition.x",
                                    [](RectTransform& r, float x) { r.SetAnchoredPositionX(x); });
  bindings.BindFloat<RectTransform>("anchoredPosition.y",
                                    [](RectTransform& r, float y) { r.SetAnchoredPositionY(y); });
}

}  // namespace

UISystem::UISystem(Runtime& runtime) : runtime_(runtime) {
  // Asked for only so that the service exists; the result is not needed here.
  runtime.GetService<EventSystem>();
  BindAnimatedProperties(runtime);
  // Before the renderer's own Render hooks (order 0), so it draws this frame's layout.
  renderHook_ = runtime.AddPhaseHook(FramePhase::Render, [this] { UpdateLayout(); }, -100);
}

// The hook's callback holds `this`, so it must be gone before the object is.
UISystem::~UISystem() { runtime_.RemovePhaseHook(renderHook_); }

// Registering a canvas twice changes nothing and notes no change.
void UISystem::RegisterCanvas(Canvas& canvas) {
  for (auto& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(&canvas);
  runtime_.NoteInterfaceChange(InterfaceChange::Structure);
}

// Also drops references whose canvas has been destroyed. The change is noted even when the canvas
// was not in the list.
void UISystem::UnregisterCanvas(Canvas& canvas) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; }),
                  canvases_.end());
  runtime_.NoteInterfaceChange(InterfaceChange::Structure);
}

// Removing the group first keeps it in the list once however often this is called. The pending
// settings change is then taken and dropped, so that NeedsLayout reacts only to edits made from
// here on.
void UISystem::WatchSettings(HorizontalOrVerticalLayoutGroup& group) {
  UnwatchSettings(group);
  groups_.emplace_back(&group);
  group.TakeSettingsChange();
}

void UISystem::WatchSettings(LayoutElement& element) {
  UnwatchSettings(element);
  elements_.emplace_back(&element);
  element.TakeSettingsChange();
}

// Both lists are searched because the caller may pass either kind of component; entries whose
// object has died are swept out on the way.
void UISystem::UnwatchSettings(const Component& component) {
  std::erase_if(groups_, [&](const auto& g) { return !g || g.get() == &component; });
  std::erase_if(elements_, [&](const auto& e) { return !e || e.get() == &component; });
}

std::vector<Canvas*> UISystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (const auto& c : canvases_)
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
  // Canvases of equal sortingOrder fall back on instanceId, which keeps the order the same from
  // call to call. Orders 5, 0, 0 with ids 3, 9, 4 come out as ids 4, 9, 3.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->instanceId() < b->instanceId();
  });
  return out;
}

bool UISystem::NeedsLayout(const std::vector<Canvas*>& roots) {
  // Every changed setting is taken, not only the first: each must be seen once.
  bool settingsChanged = false;
  for (const auto& g : groups_)
    if (g && g->TakeSettingsChange()) settingsChanged = true;
  for (const auto& e : elements_)
    if (e && e->TakeSettingsChange()) settingsChanged = true;
  // Settings are plain fields that report nothing themselves, so the change is noted here on their
  // behalf.
  if (settingsChanged) runtime_.NoteInterfaceChange(InterfaceChange::Layout);
  const InterfaceChanges& changes = runtime_.interfaceChanges();
  // Returning here leaves the list of moves untaken; UpdateLayout empties it after the pass.
  if (!laidOut_ || settingsChanged || changes.shape != shapeAt_) return true;
  if (changes.layout == movesAt_) return false;
  // Only moves since the last pass. A rectangle places itself when set, so those stand as
  // they are. Objects moved through their Transform are read back into their rectangles
  // here, as the pass would (before any later change of a parent's shape re-places them);
  // a child of a layout group goes back to its place, which takes the pass.
  std::vector<Ref<Transform>> moved = runtime_.TakeInterfaceMoves();
  // Rectangles are gathered first and read only once the whole list is known to hold no child of
  // an enabled layout group. Such a child returns true at once, and the pass then deals with every
  // move.
  std::vector<RectTransform*> taken;
  for (const auto& t : moved) {
    if (!t || !t->gameObject().activeInHierarchy()) continue;
    RectTransform* rect = t->gameObject().GetComponent<RectTransform>();
    if (!rect || !UnderRootCanvas(*t, roots)) continue;
    if (Transform* parent = t->parent())
      for (auto* group : parent->gameObject().GetComponents<HorizontalOrVerticalLayoutGroup>())
        if (group->enabled()) return true;
    taken.push_back(rect);
  }
  for (RectTransform* rect : taken) rect->anchoredPosition();  // reading it takes the move
  movesAt_ = changes.layout;
  return false;
}

// The search starts at the object itself and goes on past canvases that are not in `roots`, such
// as nested ones. An object whose only canvases are disabled is therefore not under a root.
bool UISystem::UnderRootCanvas(const Transform& object, const std::vector<Canvas*>& roots) {
  for (const Transform* t = &object; t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>())
      if (std::find(roots.begin(), roots.end(), c) != roots.end()) return true;
  return false;
}

void UISystem::UpdateLayout() {
  const std::vector<Canvas*> roots = RootCanvases();
  // Comparing the sizes first also keeps the index into canvasOrder_ in range below, since the
  // loop runs only when both lists are equally long.
  bool reordered = roots.size() != canvasOrder_.size();
  for (std::size_t i = 0; !reordered && i < roots.size(); ++i)
    reordered = canvasOrder_[i].first != roots[i] || canvasOrder_[i].second != roots[i]->sortingOrder;
  if (reordered) {
    canvasOrder_.clear();
    // The stored pointers are only compared, never followed, so a canvas destroyed since does no
    // harm here.
    for (const Canvas* c : roots) canvasOrder_.emplace_back(c, c->sortingOrder);
    runtime_.NoteInterfaceChange(InterfaceChange::Placement);
  }
  // Cheap when nothing changed: a canvas only writes what differs.
  for (Canvas* c : roots) c->Refresh();
  // Must come after Refresh: a new screen size or scale changes the canvas's own rectangle, and
  // that has to count in this call and not in the next.
  const bool needed = NeedsLayout(roots);
  if (needed) {
    LayOutAll(roots);
    ++layoutPasses_;
  } else if (auditSkippedPasses) {
    // The audit compares the layout count on both sides of a pass that should move nothing; a
    // higher count means that some change went unnoted.
    const std::uint64_t before = runtime_.interfaceChanges().layout;
    LayOutAll(roots);
    if (runtime_.interfaceChanges().layout != before) {
      ++auditFailures_;
      runtime_.log().Warning("the interface's layout changed with no change noted");
    }
  }
  // What the pass itself moved is laid out already.
  if (needed) runtime_.TakeInterfaceMoves();
  // The counts are read after the pass, so that changes the pass itself caused do not ask for
  // another one next time.
  shapeAt_ = runtime_.interfaceChanges().shape;
  movesAt_ = runtime_.interfaceChanges().layout;
  laidOut_ = true;
}

void UISystem::LayOutAll(const std::vector<Canvas*>& roots) {
  for (Canvas* c : roots) {
    RectTransform* r = c->gameObject().GetComponent<RectTransform>();
    // A canvas without a rectangle starts its children from an empty parent rectangle.
    LayOut(c->gameObject(), r ? r->parentRect() : Rect{});
  }
}

// Parents first: a layout group sizes its children before they place their own.
void UISystem::LayOut(GameObject& object, const Rect& parentRect) {
  // The object's own flag is enough, because the walk never goes below an inactive parent.
  if (!object.activeSelf()) return;
  Rect own;
  RectTransform* rect = nullptr;
  bool layout = false;
  for (const auto& c : object.components()) {
    const std::uint32_t kind = c->interfaceKind();
    if (kind & InterfaceKind::kRect) rect = static_cast<RectTransform*>(c.get());
    layout = layout || (kind & InterfaceKind::kLayoutGroup);
  }
  if (rect) {
    // Own placement comes before the groups run, since a group shares out the rectangle that is
    // settled here. `own` then serves as the parent rectangle of each child.
    rect->PlaceIn(parentRect);
    own = rect->RectIn(parentRect);
  }
  // Needs a second loop: the rectangle may stand after the group in the component list, and it has
  // to be placed first.
  if (layout)
    for (const auto& c : object.components())
      if (c->interfaceKind() & InterfaceKind::kLayoutGroup) {
        auto* group = static_cast<HorizontalOrVerticalLayoutGroup*>(c.get());
        if (group->enabled()) group->SetLayout();
      }
  for (Transform* child : object.transform().children()) LayOut(child->gameObject(), own);
}

// Screen placement is worked out top-down here, one matrix product per object, instead of
// each graphic walking up to the canvas on its own. The static_casts follow the interface
// kinds (see InterfaceKind.h).
void UISystem::Walk(GameObject& object, Canvas& canvas, State state, std::vector<Entry>& out) const {
  if (!object.activeSelf()) return;
  RectTransform* rect = nullptr;
  bool masks = false;
  bool hasGraphic = false;
  for (const auto& c : object.components()) {
    const std::uint32_t kind = c->interfaceKind();
    if (kind & InterfaceKind::kGroup) {
      auto* g = static_cast<CanvasGroup*>(c.get());
      if (!g->enabled()) continue;
      // Such a group starts afresh instead of adding to its parents. Under a parent alpha of 0.5,
      // a group of 0.5 normally gives 0.25, but 0.5 when it ignores parents; likewise it can block
      // raycasts again below a group that does not.
      if (g->ignoreParentGroups) {
        state.alpha = g->alpha;
        state.blocks = g->blocksRaycasts;
      } else {
        state.alpha *= g->alpha;
        state.blocks = state.blocks && g->blocksRaycasts;
      }
    }
    if (kind & InterfaceKind::kRect) rect = static_cast<RectTransform*>(c.get());
    if (kind & InterfaceKind::kMask) masks = masks || c->enabled();
    if (kind & InterfaceKind::kGraphic) hasGraphic = true;
  }
  const Transform& t = object.transform();
  // `state` is a copy, so what is multiplied in here reaches this object's children but not its
  // siblings.
  state.world = state.world * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  Rect own = rect ? rect->RectIn(state.rect) : Rect{};
  Vector2 corners[4];
  if (rect) {
    // Corner order is fixed: bottom left, top left, top right, bottom right. BuildDrawList relies
    // on it when it measures the bottom edge as corner 3 minus corner 0.
    const Vector3 local[4] = {{own.x, own.y, 0}, {own.x, own.y + own.height, 0},
                              {own.x + own.width, own.y + own.height, 0}, {own.x + own.width, own.y, 0}};
    for (int i = 0; i < 4; ++i) {
      Vector3 w = state.world.MultiplyPoint3x4(local[i]);
      corners[i] = {w.x, w.y};
    }
    // The clip is set before this object's graphics are listed, so a mask clips its own graphics
    // as well as its children's. Nested masks narrow it: x from 0 to 100 within 60 to 160 leaves
    // 60 to 100.
    if (masks) {
      Rect area = Bounds(corners);
      state.clip = state.clipped ? Intersect(state.clip, area) : area;
      state.clipped = true;
    }
    // Graphics are listed before the children are visited, which puts children later in the list
    // and so on top. An object without a rectangle lists none.
    if (hasGraphic)
      for (const auto& c : object.components())
        if (c->interfaceKind() & InterfaceKind::kGraphic) {
          auto* g = static_cast<Graphic*>(c.get());
          if (!g->enabled()) continue;
          Entry e{g, &canvas, {corners[0], corners[1], corners[2], corners[3]}, own.width, state.alpha,
                  state.blocks, state.clipped, state.clip};
          out.push_back(e);
        }
  }
  state.rect = own;
  for (Transform* child : t.children()) Walk(child->gameObject(), canvas, state, out);
}

// With `only` null every root is walked. A canvas that is not an enabled root matches nothing and
// gives an empty list.
void UISystem::Collect(const Canvas* only, std::vector<Entry>& out) const {
  for (Canvas* c : RootCanvases()) {
    if (only && c != only) continue;
    State root;
    // A root canvas may itself stand under other objects, whose transforms Walk never visits, so
    // their combined matrix is the starting point.
    if (Transform* p = c->transform().parent()) root.world = p->localToWorldMatrix();
    if (RectTransform* r = c->gameObject().GetComponent<RectTransform>()) root.rect = r->parentRect();
    Walk(c->gameObject(), *c, root, out);
  }
}

const UIDrawList& UISystem::BuildDrawList() {
  UpdateLayout();
  drawList_.items.clear();
  entries_.clear();
  Collect(nullptr, entries_);
  // Computed before culling, from the full list, because a graphic that is not drawn can still
  // catch the pointer.
  if (const std::uint64_t hits = HitSignature(); hits != hitSignature_) {
    hitSignature_ = hits;
    runtime_.NoteInterfaceChange(InterfaceChange::Placement);
  }
  for (const Entry& e : entries_) {
    // Group alpha times tint alpha. The graphic's own colour alpha is not part of it, so a graphic
    // whose own colour is transparent still gets to Populate.
    float fade = e.alpha * e.graphic->tint.a;
    if (fade <= 0.0f) continue;
    if (e.clipped && !Overlaps(e.clip, Bounds(e.corners))) continue;
    Graphic::Placement placed;
    for (int i = 0; i < 4; ++i) placed.item.corners[i] = e.corners[i];
    Color c = e.graphic->color * e.graphic->tint;
    // The product above lacks the groups' alpha, so alpha is set again: colour 0.8, groups 0.5 and
    // tint 0.5 give a fade of 0.25 and a final alpha of 0.2.
    c.a = e.graphic->color.a * fade;
    placed.item.color = c;
    placed.item.clipped = e.clipped;
    placed.item.clip = e.clip;
    placed.fade = fade;
    // Pixels per unit of this graphic: the canvas's scale times the scale of the graphic and
    // its parents, so text grows and shrinks with what it stands on.
    placed.canvasScale = e.canvas->scaleFactor;
    const Vector2 bottom = e.corners[3] - e.corners[0];
    const float drawn = std::sqrt(bottom.x * bottom.x + bottom.y * bottom.y);
    // The scale is measured along the width only: a rectangle 100 units wide drawn 150 pixels long
    // gives 1.5. One of nearly no width keeps the canvas's factor, which avoids dividing by zero.
    if (e.width > 1e-4f) placed.canvasScale = drawn / e.width;
    e.graphic->Populate(placed, drawList_);
  }
  return drawList_;
}

// The order of the graphics changes the result as well as their set, but their positions do not
// enter it. It reads entries_, so it has to run right after a Collect over all canvases.
std::uint64_t UISystem::HitSignature() const {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the graphics that catch the pointer
  for (const Entry& e : entries_) {
    if (!e.graphic->raycastTarget || !e.blocks) continue;
    h = (h ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(e.graphic))) * 1099511628211ull;
  }
  return h;
}

void UISystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results, const Canvas* canvas) const {
  results.clear();
  entries_.clear();
  Collect(canvas, entries_);
  // Runs backwards because later entries are drawn on top. Depth is the place in the walk and
  // index the place among the hits: if entries 2 and 0 of three are hit, they get depths 2 and 0
  // and indexes 0 and 1. Alpha is not tested here, so a fully faded graphic can still be hit.
  for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (!e.graphic->raycastTarget || !e.blocks) continue;
    if (e.clipped && !e.clip.Contains(screenPoint)) continue;
    if (!e.graphic->Raycast(screenPoint, e.corners)) continue;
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
