#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

namespace pb {

class Behaviour;
class Collider;
class GameObject;

// Turns each physics step's touching collider pairs into Enter/Stay/Exit callbacks.
// The world reports every touching pair once per step (BeginStep, Touching..., Deliver);
// pairs are told apart by their two colliders, whatever order they come in.
//
// Delivery first decides every event of the step, then makes the calls. Before each call it
// checks that the receiving behaviour and both colliders still exist and that the behaviour is
// active and enabled, so callbacks may destroy objects or disable colliders freely. An event
// decided for the step is still delivered when a callback before it disabled one of its
// colliders (that pair Exits in the next step), so every Exit follows an Enter.
class ContactDispatcher {
 public:
  struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    Vector3 velocityA;  // before the step
    Vector3 velocityB;
    std::vector<ContactPoint> contacts;  // seen from a: normals point from b toward a
  };

  void BeginStep();
  // The pair's record for this step, made on first mention.
  Touch& Touching(Collider& a, Collider& b, bool trigger, Vector3 velocityA, Vector3 velocityB);
  void Deliver();
  // A collider left the world: its pairs Exit at the next Deliver, or at once (to the
  // other side) when `destroying`, because by the next step it will be gone.
  void Forget(Collider& collider, bool destroying);

  std::size_t trackedPairCount() const { return tracked_.size(); }

 private:
  enum class Kind { Enter, Stay, Exit };
  struct Key {
    const Collider* low;
    const Collider* high;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      auto a = reinterpret_cast<std::uintptr_t>(k.low), b = reinterpret_cast<std::uintptr_t>(k.high);
      return static_cast<std::size_t>((a * 0x9E3779B97F4A7C15ull) ^ (b + (a << 6) + (a >> 2)));
    }
  };
  static Key KeyOf(const Collider& a, const Collider& b);
  // A pair that touched in an earlier step or touches in this one, in order of first touch
  // (which is also the order its callbacks come in).
  struct Tracked {
    Ref<Collider> a;
    Ref<Collider> b;
    Key key;
    bool trigger = false;
    bool isNew = true;
    bool gone = false;           // a collider left the world; the key is no longer indexed
    bool entered = false;        // its Enter was sent; only then is an Exit
    bool exitDelivered = false;  // its Exit was already sent when a collider was destroyed
    int touch = -1;              // this step's record in touches_, -1 while apart
    Vector3 relativeVelocityOfA;  // b's velocity minus a's, last seen
  };
  struct Event {
    Kind kind;
    bool exiting;       // index is into exiting_, else into tracked_
    std::size_t index;
  };

  void Call(Kind kind, Tracked& pair);
  void CallSide(Kind kind, bool trigger, const Ref<Collider>& self, const Ref<Collider>& other, const Touch* touch,
                bool selfIsA, Vector3 relativeVelocity);

  std::vector<Touch> touches_;  // [0, touchCount_) hold this step's pairs; the rest wait for reuse
  std::size_t touchCount_ = 0;
  std::vector<Tracked> tracked_;
  std::unordered_map<Key, std::size_t, KeyHash> trackedIndex_;  // live (not gone) pairs only
  std::vector<Event> events_;
  std::vector<Tracked> exiting_;  // this step's pairs that Exit
};

}  // namespace pb
