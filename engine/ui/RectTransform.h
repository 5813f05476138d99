#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace pb {

class GameObject;
class Runtime;
class Transform;

// The rectangle of an interface object, kept next to its Transform. It is placed inside the
// parent's rectangle by
//   anchorMin, anchorMax  fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right);
//                         equal anchors pin a point, different ones stretch with the parent
//   pivot                 the point of this rectangle (fractions of its size) that is placed,
//                         and about which it scales and turns
//   anchoredPosition      offset of the pivot from the anchors' reference point, canvas units
//   sizeDelta             size beyond the span of the anchors (the size itself for equal anchors)
// Scale and z rotation are the Transform's localScale and localRotation.
//
// The rectangle writes the Transform's local x and y (z is left alone), so that
// Transform::position() of an interface object is its pivot in screen pixels: the canvas
// maps canvas units to pixels (origin bottom-left). A move made through the Transform (a
// tween of the position, a re-parent that keeps the world position) is taken back as the new
// anchoredPosition when the rectangle is next read or placed. A RectTransform whose parent
// has none is placed in an empty rectangle at the parent's origin.
class RectTransform final : public Component {
 public:
  RectTransform();

  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  // A new interface object with a RectTransform (100 x 100 at the centre of its parent).
  static RectTransform& Create(Runtime& runtime, const std::string& name, Transform* parent);
  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
  void SetSizeDelta(Vector2 value);
  // Lower-left and upper-right corners' offsets from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Stretches over the whole parent, inset by the offsets.
  void Stretch(Vector2 offsetMinValue = {}, Vector2 offsetMaxValue = {});

  // In this object's own units, relative to the pivot: x, y is the lower-left corner.
  Rect rect() const;
  // The same, placed in a given parent rectangle (for passes that walk down the hierarchy
  // and know it already).
  Rect RectIn(const Rect& parent) const;
  // The parent's rectangle this one is placed in (empty when the parent has none).
  Rect parentRect() const;
  // Corners in screen pixels, origin bottom-left: bottom-left, top-left, top-right,
  // bottom-right (after scale and rotation up the hierarchy).
  void GetWorldCorners(Vector2 corners[4]) const;
  // Bounding box of the world corners, screen pixels.
  Rect screenRect() const;
  // True when the screen point lies inside the turned and scaled rectangle (edges included);
  // a rectangle squashed to nothing (scale 0) contains no point.
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // The screen point in this rectangle's own units (as rect()); false when the rectangle is
  // squashed to nothing.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
  // Whether a point lies inside a quad given as GetWorldCorners gives it (edges included;
  // a quad of no area contains nothing).
  static bool QuadContains(const Vector2 corners[4], Vector2 point);

  // Keeps the anchors and sets sizeDelta so the size along `axis` is `size`.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent and places the rectangle `inset` from it with `size`
  // along that edge's axis (what layout groups do to their children).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Writes the Transform's local x, y from the layout, after taking back any move made
  // through the Transform. PlaceSubtree also places the descendants' rectangles, whose
  // anchors depend on this one. The interface's layout pass calls these; setters call them.
  void Place();
  void PlaceIn(const Rect& parent);
  void PlaceSubtree();

 protected:
  void Awake() override { PlaceSubtree(); }

 private:
  Vector2 AnchorReference(const Rect& parent) const;
  Vector2 SizeIn(const Rect& parent) const;
  void TakeTransformMove() const;
  void TakeTransformMove(const Rect& parent) const;
  void ChangedShape();
  // Writes a setting, noting the change for the interface (and for the kept rectangles
  // below) before anything reads it.
  void Assign(Vector2& field, Vector2 value);
  RectTransform* ParentRectTransform() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  mutable Vector2 anchoredPosition_{};
  // The local x, y this rectangle last wrote; a different value means the Transform was moved.
  mutable Vector2 written_{};
  mutable bool placed_ = false;
  // rect() and the parent's RectTransform as worked out at the interface change counts they
  // are stamped with (Runtime::interfaceChanges: shape, structure). Every setting of a
  // rectangle, re-parent and component change moves those counts, so a kept answer with the
  // current stamp holds.
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  mutable Rect rect_;
  mutable std::uint64_t rectAt_ = kNever;
  mutable RectTransform* parent_ = nullptr;
  mutable std::uint64_t parentAt_ = kNever;
};

}  // namespace pb
