/*
 * Works out rectangles from anchors, pivot, size delta and anchored position, and writes the
 * resulting pivot point to the Transform as its local position. Each setter first takes in moves
 * made directly on the Transform, then stores through Assign(), which notes the change with the
 * runtime, and then places this object, with its subtree if the shape changed. The rectangle and
 * the parent lookup are cached against the runtime's change counts, so a field written around
 * Assign() could leave a stale rectangle in use. Hit tests and point conversion start from
 * GetWorldCorners().
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/InterfaceKind.h"

namespace pb {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

RectTransform::RectTransform() : Component(InterfaceKind::kRect) {}

RectTransform* RectTransform::ParentRectTransform() const {
  const std::uint64_t now = runtime().interfaceChanges().structure;
  if (parentAt_ != now) {
    Transform* p = transform().parent();
    // Only the direct parent is asked: a plain object in between cuts the chain, and parentRect()
    // is then a default Rect. A null result is cached too.
    parent_ = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    parentAt_ = now;
  }
  return parent_;
}

// `field` must be this object's own member, not a copy, because its address picks the kind of
// change noted.
void RectTransform::Assign(Vector2& field, Vector2 value) {
  const bool changed = !(field == value);
  field = value;
  // The anchored position moves the rectangle; everything else reshapes it.
  if (changed)
    runtime().NoteInterfaceChange(&field == &anchoredPosition_ ? InterfaceChange::Layout : InterfaceChange::Shape);
}

RectTransform& RectTransform::Create(Runtime& runtime, const std::string& name, Transform* parent) {
  GameObject& o = runtime.CreateObject(name, parent);
  return o.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* r = object.GetComponent<RectTransform>()) return *r;
  return object.AddComponent<RectTransform>();
}

Rect RectTransform::parentRect() const {
  RectTransform* p = ParentRectTransform();
  return p ? p->rect() : Rect{};
}

// In a parent 800 wide, anchors 0.25 to 0.75 with a sizeDelta of -20 give a width of 380.
Vector2 RectTransform::SizeIn(const Rect& parent) const {
  return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// The point between the anchors, at the pivot's fraction, from which anchoredPosition is measured.
// It is in the parent's local space, whose origin is the parent's pivot.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 low = parent.min() + Vector2::Scale(parent.size(), anchorMin_);
  Vector2 high = parent.min() + Vector2::Scale(parent.size(), anchorMax_);
  return low + Vector2::Scale(high - low, pivot_);
}

Rect RectTransform::rect() const {
  const std::uint64_t now = runtime().interfaceChanges().shape;
  if (rectAt_ != now) {
    rect_ = RectIn(parentRect());
    // Stamped with the count read first: working it out moved nothing.
    rectAt_ = now;
  }
  return rect_;
}

// The origin is the pivot: a width of 200 with pivot 0.25 runs from -50 to 150.
Rect RectTransform::RectIn(const Rect& parent) const {
  Vector2 size = SizeIn(parent);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::TakeTransformMove() const {
  if (!placed_) return;
  Vector3 local = transform().localPosition();
  // Checked before parentRect(), so the common case of no outside move skips that work.
  if (local.x == written_.x && local.y == written_.y) return;
  TakeTransformMove(parentRect());
}

// A local position other than the one last written means other code moved the Transform. The move
// becomes anchored position, so the next placing keeps it: with the reference at 100, a move to
// 130 gives 30.
void RectTransform::TakeTransformMove(const Rect& parent) const {
  if (!placed_) return;
  Vector3 local = transform().localPosition();
  if (local.x == written_.x && local.y == written_.y) return;
  anchoredPosition_ = Vector2{local.x, local.y} - AnchorReference(parent);
  written_ = {local.x, local.y};
}

Vector2 RectTransform::anchoredPosition() const {
  TakeTransformMove();
  return anchoredPosition_;
}

void RectTransform::Place() { PlaceIn(parentRect()); }

void RectTransform::PlaceIn(const Rect& parent) {
  TakeTransformMove(parent);
  Vector2 p = AnchorReference(parent) + anchoredPosition_;
  Vector3 local = transform().localPosition();
  // Depth is kept, and an unchanged position is not written again.
  if (local.x != p.x || local.y != p.y) transform().SetLocalPosition({p.x, p.y, local.z});
  written_ = p;
  placed_ = true;
}

// The walk stops at a child without a RectTransform; rectangles below such a child are not placed
// here.
void RectTransform::PlaceSubtree() {
  Place();
  for (Transform* child : transform().children())
    if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->PlaceSubtree();
}

void RectTransform::ChangedShape() {
  // The children's anchors are fractions of this rectangle, so they move with it.
  PlaceSubtree();
}

void RectTransform::SetAnchorMin(Vector2 value) {
  // Must come before the anchors change: the moved position would otherwise be measured from the
  // new reference point. The same order holds in the other setters.
  TakeTransformMove();
  Assign(anchorMin_, value);
  ChangedShape();
}

void RectTransform::SetAnchorMax(Vector2 value) {
  TakeTransformMove();
  Assign(anchorMax_, value);
  ChangedShape();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  TakeTransformMove();
  Assign(anchorMin_, min);
  Assign(anchorMax_, max);
  ChangedShape();
}

void RectTransform::SetPivot(Vector2 value) {
  TakeTransformMove();
  Assign(pivot_, value);
  ChangedShape();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  TakeTransformMove();
  Assign(anchoredPosition_, value);
  // The size is unchanged, so the children's local positions still hold and the subtree can be
  // left alone.
  Place();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  TakeTransformMove();
  Assign(sizeDelta_, value);
  ChangedShape();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // offsetMin() also takes in outside moves, so the anchored position used below is current. The
  // upper right corner stays put: raising the offset by 20 at pivot 0.5 shrinks the size by 20 and
  // moves the position by 10.
  Vector2 change = value - offsetMin();
  Assign(sizeDelta_, sizeDelta_ - change);
  Assign(anchoredPosition_, anchoredPosition_ + Vector2::Scale(change, Vector2::one() - pivot_));
  ChangedShape();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 change = value - offsetMax();
  Assign(sizeDelta_, sizeDelta_ + change);
  Assign(anchoredPosition_, anchoredPosition_ + Vector2::Scale(change, pivot_));
  ChangedShape();
}

void RectTransform::Stretch(Vector2 offsetMinValue, Vector2 offsetMaxValue) {
  TakeTransformMove();
  Assign(anchorMin_, Vector2{0, 0});
  Assign(anchorMax_, Vector2{1, 1});
  // With full-span anchors: offsetMin = pos - size * pivot, offsetMax = pos + size * (1 - pivot).
  Assign(sizeDelta_, offsetMaxValue - offsetMinValue);
  // Needs the new sizeDelta_: offsets 10 and -10 give -20, and with pivot 0.5 a position of 0.
  Assign(anchoredPosition_, offsetMinValue + Vector2::Scale(sizeDelta_, pivot_));
  ChangedShape();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  TakeTransformMove();
  Rect parent = parentRect();
  // Solves SizeIn() for sizeDelta: size 300 in a parent 800 wide with anchors 0 and 1 gives -500.
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal)
    delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else
    delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  Assign(sizeDelta_, delta);
  ChangedShape();
}

// Both anchors go to the chosen edge, which makes sizeDelta the size itself on that axis; the
// other axis is untouched. Right edge, inset 10, size 100 and pivot 0.5 give position -60.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  TakeTransformMove();
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  float anchor = fromEnd ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
  if (horizontal) {
    min.x = max.x = anchor;
    delta.x = size;
    position.x = fromEnd ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
  } else {
    min.y = max.y = anchor;
    delta.y = size;
    position.y = fromEnd ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
  }
  Assign(anchorMin_, min);
  Assign(anchorMax_, max);
  Assign(sizeDelta_, delta);
  Assign(anchoredPosition_, position);
  ChangedShape();
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
  // Although const, this may move the Transform: its position must be up to date before the matrix
  // is read. Parents are not placed here.
  const_cast<RectTransform*>(this)->Place();
  Rect r = rect();
  Matrix4x4 m = transform().localToWorldMatrix();
  // Lower left, upper left, upper right, lower right; ScreenPointToLocalPoint relies on this
  // order.
  const Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0},
                            {r.x + r.width, r.y, 0}};
  for (int i = 0; i < 4; ++i) {
    Vector3 w = m.MultiplyPoint3x4(local[i]);
    corners[i] = {w.x, w.y};
  }
}

Rect RectTransform::screenRect() const {
  Vector2 c[4];
  GetWorldCorners(c);
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
  Vector2 c[4];
  GetWorldCorners(c);
  return QuadContains(c, p);
}

bool RectTransform::QuadContains(const Vector2 c[4], Vector2 p) {
  // The corners go round the quad in one sense (mirrored by a negative scale, the other);
  // inside means on the same side of all four edges.
  float area = Cross(c[2] - c[0], c[3] - c[1]);
  // A quad collapsed to almost no area has no usable sense and is never hit.
  if (std::fabs(area) < 1e-6f) return false;
  float sense = area < 0 ? -1.0f : 1.0f;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = c[i], b = c[(i + 1) % 4];
    // Only a strictly opposite side fails, so points on an edge count as inside.
    if (Cross(b - a, p - a) * sense < 0) return false;
  }
  return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 p, Vector2& localPoint) const {
  Vector2 c[4];
  GetWorldCorners(c);
  Rect r = rect();
  Vector2 u = c[3] - c[0];  // along the width
  Vector2 v = c[1] - c[0];  // along the height
  float det = Cross(u, v);
  if (std::fabs(det) < 1e-9f || r.width == 0.0f || r.height == 0.0f) return false;
  Vector2 d = p - c[0];
  // Solves d = a * u + b * v. The fractions are not clamped, so a point outside the rectangle
  // gives a local point outside it; a false return leaves localPoint unwritten.
  float a = Cross(d, v) / det;
  float b = Cross(u, d) / det;
  localPoint = {r.x + a * r.width, r.y + b * r.height};
  return true;
}

}  // namespace pb
