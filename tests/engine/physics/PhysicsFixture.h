#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace pb::testing {

// A harness whose every frame is exactly one fixed physics step.
class PhysicsHarness : public Harness {
 public:
  PhysicsHarness() : Harness(1, Time::kFixedDeltaTime) {}
  PhysicsWorld& world() { return runtime().GetService<PhysicsWorld>(); }

  GameObject& Box(const std::string& name, Vector3 position, Vector3 size, Transform* parent = nullptr) {
    GameObject& o = runtime().CreateObject(name, parent);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  // A 1 m floor slab whose top face is at y = 0.
  GameObject& Floor(Vector3 size = {20, 1, 20}) { return Box("Floor", {0, -size.y / 2, 0}, size); }
  Rigidbody& DynamicBox(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1}, float mass = 1) {
    GameObject& o = Box(name, position, size);
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    return rb;
  }
  Rigidbody& DynamicSphere(const std::string& name, Vector3 position, float radius = 0.5f) {
    GameObject& o = runtime().CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<SphereCollider>().radius = radius;
    return o.AddComponent<Rigidbody>();
  }
};

// Writes every contact callback it receives as "<hook> <other object>" (collisions also carry
// their relative speed in `speeds`, in the same order).
class ContactJournal : public Behaviour {
 public:
  std::vector<std::string> lines;
  std::vector<float> speeds;
  std::vector<Collision> collisions;              // valid fields: the pointers and relativeVelocity
  std::vector<std::vector<ContactPoint>> contacts;  // copied during each callback
  std::function<void(const std::string& hook, Collider* other)> react;

  void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }

  // The journal without repeated Stay lines: "TriggerEnter Die", "TriggerStay Die" (however
  // many steps), "TriggerExit Die".
  std::vector<std::string> Collapsed() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (out.empty() || out.back() != l) out.push_back(l);
    return out;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }

 private:
  void Note(const std::string& hook, const Collision& c) {
    lines.push_back(hook + " " + c.gameObject->name);
    speeds.push_back(c.relativeVelocity.magnitude());
    collisions.push_back(c);
    contacts.push_back(c.contacts());
    if (react) react(hook, c.collider);
  }
  void Note(const std::string& hook, Collider& other) {
    lines.push_back(hook + " " + other.gameObject().name);
    if (react) react(hook, &other);
  }
};

}  // namespace pb::testing
