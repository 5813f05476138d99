/*
 * Computes world poses on demand by walking up the parent chain, and edits the hierarchy that
 * chain is made of. World setters convert into the parent's space and go through the local
 * setters, which bump the version and report changes of watched objects. Nothing is cached, so a
 * parent's move shows in its descendants' world pose at once, without changing their versions.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace pb {

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  // Normalized because rounding in repeated products would slowly pull the quaternion off unit
  // length.
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion r) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::NoteWatchedChange(InterfaceChange change) { gameObject().runtime().NoteInterfaceChange(change); }

void Transform::NoteWatchedMove() {
  Runtime& runtime = gameObject().runtime();
  runtime.NoteInterfaceChange(InterfaceChange::Layout);
  // The flag keeps a transform from being listed again while it is set; the layout change above is
  // noted on every move.
  if (moveNoted_) return;
  moveNoted_ = true;
  runtime.interfaceMoves_.emplace_back(this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
  // Leaving a watched parent counts as much as joining one, and marks this object as watched. Set
  // before the pose is restored, so the setters below report as well.
  if (watched_ || (parent_ && parent_->watched_) || (newParent && newParent->watched_)) {
    watched_ = true;
    NoteWatchedChange(InterfaceChange::Structure);
  }
  // World pose and active state must be read while the old parent is still in place.
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // The setters convert through parent_, so they only work once the new parent is linked.
    SetPosition(p);
    SetRotation(r);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3; on an axis where the parent's scale
    // is 0, the world value is kept to avoid dividing by zero.
    auto safe = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({safe(s.x, ps.x), safe(s.y, ps.y), safe(s.z, ps.z)});
  }
  Touch();
  gameObject().HierarchyChanged(wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject().rootSiblingIndex();
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const auto before = std::find(s.begin(), s.end(), this) - s.begin();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions with this child taken out: moving A to 2 in A, B, C leaves B, C and
  // inserts at the end. SetAsLastSibling passes 3 there, which is clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  if (index != before && (watched_ || parent_->watched_)) NoteWatchedChange(InterfaceChange::Structure);
  Touch();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Follows the first child matching each part and never backtracks to a later sibling of the same
// name. An empty part, as after a trailing slash, matches only a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs a copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace pb
