#pragma once
#include <cstdint>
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
class Transform;
class Graphic;
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;

// The interface of a runtime: the canvases, their layout, the frame's draw list and ray casts
// of screen points against the graphics. Made by the first canvas that is enabled (which also
// makes the EventSystem).
//
// Layout runs only when something it depends on changed since the last pass: a rectangle's
// shape, a layout group's or element's settings, the hierarchy, activation or components of
// an interface object, the canvas's size in canvas units (screen and scaler), or a move of a
// layout group's child (Runtime::interfaceChanges). Other moves need no pass: a rectangle
// set through its setters places itself, and one moved through its Transform is read back
// into its rectangle at once. The pointer pass and the Render phase (before drawing) ask for
// it: a frame in which nothing changed is not laid out at all, one in which game code
// changed something is laid out once, before drawing, and only a change on each side of the
// pointer pass (a destroy at the end of the last frame, then a change in Update) makes two.
class UISystem : public Service {
 public:
  explicit UISystem(Runtime& runtime);
  ~UISystem() override;

  // Refreshes every root canvas (scaler, screen size) and, when a change needs it (above),
  // places every rectangle and runs the layout groups, parents before children.
  // Pointer events and BuildDrawList do it first; call it to read the rectangles of a layout
  // changed in this frame.
  void UpdateLayout();
  // Layout passes made so far (passes skipped because nothing changed do not count).
  std::uint64_t layoutPasses() const { return layoutPasses_; }
  // A check for tests and debugging: a pass skipped because nothing was noted as changed is
  // run anyway, and when it moves anything that is logged as a warning and counted here.
  bool auditSkippedPasses = false;
  int auditFailures() const { return auditFailures_; }

  // Lays out if needed, then lists everything to draw this frame, canvases by sortingOrder,
  // each depth first in sibling order. Inactive objects, disabled graphics and graphics faded
  // to nothing by their canvas groups are left out.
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
  // For layout groups and elements, whose settings are plain fields: while enabled they are
  // asked before each pass whether their settings changed.
  void WatchSettings(HorizontalOrVerticalLayoutGroup& group);
  void WatchSettings(LayoutElement& element);
  void UnwatchSettings(const Component& component);

 private:
  // A graphic in draw order, placed.
  struct Entry {
    Graphic* graphic;
    Canvas* canvas;
    Vector2 corners[4];
    float width;     // of its rectangle, in its own units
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
  // Whether a pass is due; moves that need none are taken here.
  bool NeedsLayout(const std::vector<Canvas*>& roots);
  static bool UnderRootCanvas(const Transform& object, const std::vector<Canvas*>& roots);
  void Collect(const Canvas* only, std::vector<Entry>& out) const;
  void Walk(GameObject& object, Canvas& canvas, State state, std::vector<Entry>& out) const;
  void LayOut(GameObject& object, const Rect& parentRect);
  void LayOutAll(const std::vector<Canvas*>& roots);
  // What the pointer could hit in the list just drawn; a change is noted as a placement
  // change, so that a still pointer is cast again (raycastTarget and blocksRaycasts are plain
  // fields that no setter reports).
  std::uint64_t HitSignature() const;

  Runtime& runtime_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<HorizontalOrVerticalLayoutGroup>> groups_;
  std::vector<Ref<LayoutElement>> elements_;
  UIDrawList drawList_;
  mutable std::vector<Entry> entries_;  // reused between walks
  int renderHook_ = 0;
  // Runtime::interfaceChanges() shape and layout counts as the last pass left them (the
  // layout count also when moves since were found to need no pass).
  std::uint64_t shapeAt_ = 0;
  std::uint64_t movesAt_ = 0;
  bool laidOut_ = false;
  std::uint64_t layoutPasses_ = 0;
  int auditFailures_ = 0;
  std::uint64_t hitSignature_ = 0;
  // Root canvases and their sorting orders at the last refresh: a change of order changes
  // what is on top.
  std::vector<std::pair<const Canvas*, int>> canvasOrder_;
};

}  // namespace pb
