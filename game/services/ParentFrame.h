#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The world pose of a transform's parents, remembered between frames and worked out again
// only when one of them has moved or the transform has a new parent. For scenery that turns
// itself every frame under parents that stand still (an eye following the die, a turntable):
// its world pose then costs no walk up the hierarchy. The results are the
// ones Transform::rotation, position, SetRotation and SetPosition give.
class ParentFrame {
 public:
  // The transform's world rotation and position.
  pb::Quaternion Rotation(const pb::Transform& t) {
    Refresh(t);
    return t.parent() ? (rotation_ * t.localRotation()).normalized() : t.localRotation();
  }
  pb::Vector3 Position(const pb::Transform& t) {
    Refresh(t);
    return t.parent() ? matrix_.MultiplyPoint3x4(t.localPosition()) : t.localPosition();
  }
  // Moves the transform to `world`, as SetPosition does.
  void SetPosition(pb::Transform& t, pb::Vector3 world) {
    Refresh(t);
    t.SetLocalPosition(t.parent() ? inverse_.MultiplyPoint3x4(world) : world);
  }
  // Turns the transform to `world`, as SetRotation does.
  void SetRotation(pb::Transform& t, pb::Quaternion world) {
    Refresh(t);
    t.SetLocalRotation(t.parent() ? pb::Quaternion::Inverse(rotation_) * world : world);
  }

 private:
  void Refresh(const pb::Transform& t) {
    const pb::Transform* parent = t.parent();
    unsigned version = 0;
    for (const pb::Transform* p = parent; p; p = p->parent()) version += p->version();
    if (parent == parent_ && version == version_ && known_) return;
    parent_ = parent;
    version_ = version;
    known_ = true;
    if (!parent) return;
    rotation_ = parent->rotation();
    matrix_ = parent->localToWorldMatrix();
    inverse_ = matrix_.inverse();
  }

  const pb::Transform* parent_ = nullptr;
  unsigned version_ = 0;
  bool known_ = false;
  pb::Quaternion rotation_;
  pb::Matrix4x4 matrix_;
  pb::Matrix4x4 inverse_;
};
