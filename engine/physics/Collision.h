#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace pb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact as handed to OnCollisionEnter/Stay/Exit: everything refers to the OTHER party.
// Valid only during the callback (copy what you need).
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the other collider's attached rigidbody, may be null
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;    // the other rigidbody's transform if any, else the collider's
  // The other body's velocity minus this one's, both taken before the physics step that
  // reported the contact, so an Enter reads the impact speed rather than the bounce.
  Vector3 relativeVelocity;

  // The points of contact (none on Exit), seen from the receiver.
  int contactCount() const { return pointCount_; }
  ContactPoint GetContact(int index) const;
  std::vector<ContactPoint> contacts() const;

 private:
  friend class ContactDispatcher;
  // The world's points, seen from the other collider when flipped.
  const ContactPoint* points_ = nullptr;
  int pointCount_ = 0;
  bool flipped_ = false;
};

inline ContactPoint Collision::GetContact(int index) const {
  ContactPoint p = points_[index];
  if (flipped_) {
    p.normal = -p.normal;
    Collider* self = p.otherCollider;
    p.otherCollider = p.thisCollider;
    p.thisCollider = self;
  }
  return p;
}

inline std::vector<ContactPoint> Collision::contacts() const {
  std::vector<ContactPoint> out;
  out.reserve(static_cast<std::size_t>(pointCount_));
  for (int i = 0; i < pointCount_; ++i) out.push_back(GetContact(i));
  return out;
}

}  // namespace pb
