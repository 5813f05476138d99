#pragma once
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIDrawList.h"

namespace pb {

class Canvas;
class GameObject;
class Graphic;

// The interface of a runtime: the canvases, their layout, the frame's draw list and ray casts
// of screen points against the graphics. Made by the first canvas that is enabled (which also
// makes the EventSystem). Every frame, in the Render phase before drawing, it refreshes the
// canvases and lays them out; the renderer then calls BuildDrawList.
class UISystem : public Service {
 public:
  explicit UISystem(Runtime& runtime);
  ~UISystem() override;

  // Refreshes every root canvas (scaler, screen size) and runs the layout groups, parents
  // before children. Pointer events and BuildDrawList do it first; call it to read the
  // rectangles of a layout changed in this frame.
  void UpdateLayout();
  // Lays out (unless the Render phase's own pass just did, with nothing run since), then
  // lists everything to draw this frame, canvases by sortingOrder, each depth
  // first in sibling order. Inactive objects, disabled graphics and graphics faded to nothing
  // by their canvas groups are left out.
  const UIDrawList& BuildDrawList();
  // The list made by the last BuildDrawList.
  const UIDrawList& drawList() const { return drawList_; }

  // Graphics with raycastTarget under the screen point, top-most first, on every canvas or
  // only on `canvas`. Graphics under a group that does not block raycasts, or clipped away by
  // a RectMask2D, are not hit. Does not lay out first (the event system does).
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results, const Canvas* canvas = nullptr) const;

  // Enabled root canvases in draw order.
  std::vector<Canvas*> RootCanvases() const;

  // For Canvas.
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);

 private:
  // A graphic in draw order, placed.
  struct Entry {
    Graphic* graphic;
    Canvas* canvas;
    Vector2 corners[4];
    float alpha;     // canvas groups' alpha
    bool blocks;     // canvas groups let it catch the pointer
    bool clipped;
    Rect clip;
  };
  // What a walk down the hierarchy carries from parent to child.
  struct State {
    Matrix4x4 world;  // parent's local-to-screen
    Rect rect;        // parent's rectangle (empty when it has none)
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
  };
  // What an interface walk cares about in a component, by its exact type.
  // Kept in each component's kindBits; kKnown marks bits already worked out.
  enum Kind : unsigned { kRect = 1, kGroup = 2, kMask = 4, kGraphic = 8, kLayout = 16, kKnown = 1u << 31 };
  unsigned KindOf(const Component& component) const;
  void Collect(const Canvas* only, std::vector<Entry>& out) const;
  void Walk(GameObject& object, Canvas& canvas, State state, std::vector<Entry>& out) const;
  void LayOut(GameObject& object, const Rect& parentRect);

  Runtime& runtime_;
  std::vector<Ref<Canvas>> canvases_;
  UIDrawList drawList_;
  mutable std::vector<Entry> entries_;  // reused between walks
  int renderHook_ = 0;
  int endOfFrameHook_ = 0;
  // The Render phase's layout pass ran and no BuildDrawList has used it yet: no behaviour
  // runs between that pass and the renderer's hook, so the draw list need not lay out again.
  bool laidOutForDrawing_ = false;
};

}  // namespace pb
