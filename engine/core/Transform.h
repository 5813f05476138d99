#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InterfaceChange.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace pb {

// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
// Every GameObject has exactly one, created with it. Sibling order (the order of
// `children`) is also the UI's draw and hit order.
class Transform final : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (watched_ && p != localPosition_) NoteWatchedMove();
    localPosition_ = p;
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion r) {
    r = r.normalized();
    if (watched_ && r != localRotation_) NoteWatchedChange(InterfaceChange::Placement);
    localRotation_ = r;
    Touch();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (watched_ && s != localScale_) NoteWatchedChange(InterfaceChange::Placement);
    localScale_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  Quaternion rotation() const;
  void SetRotation(Quaternion worldRotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // Product of the scales up the hierarchy (exact when no parent is rotated and scaled unevenly).
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion r) { SetPosition(p); SetRotation(r); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
  Vector3 InverseTransformPoint(Vector3 world) const {
    return worldToLocalMatrix().MultiplyPoint3x4(world);
  }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Descendant by slash-separated names of children ("Panel/Label"); inactive ones too.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform& other) const;
  void DetachChildren();

  // Bumps on every change of this transform's local pose, so mirrors (physics, render) can
  // notice moves made by game code.
  unsigned version() const { return version_; }

  // An interface object: it carries an interface component (Component::interfaceKind), or
  // was made or put under one. Its moves, re-parents, activation and component changes are
  // counted in Runtime::interfaceChanges. It stays watched for life.
  bool watched() const { return watched_; }

 private:
  friend class GameObject;
  friend class Runtime;
  void Touch() { ++version_; }
  void NoteWatchedChange(InterfaceChange change);
  void NoteWatchedMove();
  bool moveNoted_ = false;  // in the runtime's list of moved interface objects

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned version_ = 0;
  bool watched_ = false;
};

}  // namespace pb
