/*
 * Turns the touching pairs of a step into callbacks, keeping each pair in tracked_ between steps
 * and finding it by its two addresses through trackedIndex_. BeginStep marks all pairs apart,
 * Touching marks those reported and hands out records for their points, and Deliver drops ended
 * pairs, lists the events and sends each to both sides. Forget can run in the middle of delivery,
 * so it flags pairs and leaves their removal to a later Deliver.
 */
#include "engine/physics/ContactDispatcher.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace pb {

ContactDispatcher::Key ContactDispatcher::KeyOf(const Collider& a, const Collider& b) {
  // std::less orders unrelated pointers consistently, which a plain < does not promise, so (a, b)
  // and (b, a) give one key.
  return std::less<const Collider*>()(&a, &b) ? Key{&a, &b} : Key{&b, &a};
}

void ContactDispatcher::BeginStep() {
  touchCount_ = 0;
  for (Tracked& t : tracked_) t.touch = -1;
}

ContactDispatcher::Touch& ContactDispatcher::Touching(Collider& a, Collider& b, bool trigger, Vector3 velocityA,
                                                      Vector3 velocityB) {
  Key key = KeyOf(a, b);
  auto found = trackedIndex_.find(key);
  Tracked* tracked = nullptr;
  if (found != trackedIndex_.end()) {
    Tracked& t = tracked_[found->second];
    if (t.trigger == trigger) {
      // A compound body can bring the same pair up again within a step; its points then join the
      // existing record.
      if (t.touch >= 0) return touches_[static_cast<std::size_t>(t.touch)];
      tracked = &t;
    } else {
      // A collider became (or stopped being) a trigger: the old kind of contact ends.
      t.gone = true;
      // Frees the key for the new record made below, while the old one waits in tracked_ for its
      // Exit.
      trackedIndex_.erase(found);
    }
  }
  if (!tracked) {
    tracked_.push_back({});
    tracked = &tracked_.back();
    tracked->a = &a;
    tracked->b = &b;
    tracked->key = key;
    tracked->trigger = trigger;
    trackedIndex_[key] = tracked_.size() - 1;
  }
  // Records are reused from step to step, so their contact vectors keep their capacity.
  if (touchCount_ == touches_.size()) touches_.emplace_back();
  Touch& touch = touches_[touchCount_];
  tracked->touch = static_cast<int>(touchCount_++);
  touch.a = tracked->a.get();  // the pair keeps the orientation of its first touch
  touch.b = tracked->b.get();
  touch.trigger = trigger;
  // If the pair first touched as (A, B) and is now reported as (B, A), touch.a is A while `a` is
  // B, so the two velocities swap.
  bool flipped = touch.a != &a;
  touch.velocityA = flipped ? velocityB : velocityA;
  touch.velocityB = flipped ? velocityA : velocityB;
  touch.contacts.clear();
  // Stored on the pair because an Exit has no touch record to read it from. With A falling at (0,
  // -3, 0) onto a still B, this is (0, 3, 0).
  tracked->relativeVelocityOfA = touch.velocityB - touch.velocityA;
  return touch;
}

void ContactDispatcher::Deliver() {
  events_.clear();
  exiting_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tracked_.size(); ++i) {
    Tracked& t = tracked_[i];
    bool touching = !t.gone && t.touch >= 0;
    if (!touching) {
      // A gone pair has already left the index, and its key may now belong to a newer record that
      // must stay.
      if (!t.gone) trackedIndex_.erase(t.key);
      if (!t.exitDelivered) {
        // Moved out because closing the gaps in tracked_ may overwrite this slot before the calls
        // are made.
        exiting_.push_back(std::move(t));
        events_.push_back({Kind::Exit, true, exiting_.size() - 1});
      }
      continue;
    }
    events_.push_back({t.isNew ? Kind::Enter : Kind::Stay, false, kept});
    t.isNew = false;
    // Closes gaps while keeping the order: if pair 1 of 0, 1, 2 ended, pair 2 moves to slot 1 and
    // its index entry follows.
    if (kept != i) {
      tracked_[kept] = std::move(t);
      trackedIndex_[tracked_[kept].key] = kept;
    }
    ++kept;
  }
  tracked_.resize(kept);

  // Callbacks only flag pairs (Forget); they neither add nor remove any, so the indices hold.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    Call(e.kind, e.exiting ? exiting_[e.index] : tracked_[e.index]);
  }
}

void ContactDispatcher::Forget(Collider& collider, bool destroying) {
  for (std::size_t i = 0; i < tracked_.size(); ++i) {
    Tracked& t = tracked_[i];
    if (t.gone || (t.key.low != &collider && t.key.high != &collider)) continue;
    t.gone = true;
    trackedIndex_.erase(t.key);
    if (destroying && !t.exitDelivered) {
      // Set before the callbacks run, so Deliver later drops the pair without a second Exit.
      t.exitDelivered = true;
      Tracked pair = t;  // game code runs below
      pair.touch = -1;
      Call(Kind::Exit, pair);
    }
  }
}

void ContactDispatcher::Call(Kind kind, Tracked& pair) {
  if (!pair.a || !pair.b) return;
  if (kind == Kind::Enter) pair.entered = true;
  // A pair that ended before its Enter was sent gets no Stay or Exit either.
  if (kind != Kind::Enter && !pair.entered) return;
  const Touch* touch =
      kind != Kind::Exit && pair.touch >= 0 ? &touches_[static_cast<std::size_t>(pair.touch)] : nullptr;
  CallSide(kind, pair.trigger, pair.a, pair.b, touch, true, pair.relativeVelocityOfA);
  // The first side's callbacks may have ended the pair.
  if (!pair.a || !pair.b) return;
  CallSide(kind, pair.trigger, pair.b, pair.a, touch, false, -pair.relativeVelocityOfA);
}

void ContactDispatcher::CallSide(Kind kind, bool trigger, const Ref<Collider>& selfRef,
                                 const Ref<Collider>& otherRef, const Touch* touch, bool selfIsA,
                                 Vector3 relativeVelocity) {
  Collider& self = *selfRef;
  Collider& other = *otherRef;
  Rigidbody* body = self.attachedRigidbody();
  // A body on the collider's own object has the same behaviours as receivers_, which would
  // otherwise be called twice.
  if (body && &body->gameObject() == &self.gameObject()) body = nullptr;
  const bool own = self.receivers_.Refresh(self.gameObject());
  const bool bodys = body && body->receivers_.Refresh(body->gameObject());
  const Ref<Rigidbody> bodyRef = bodys ? Ref<Rigidbody>(body) : Ref<Rigidbody>();
  if (!own && !bodys) return;

  Collision collision;
  if (!trigger) {
    Rigidbody* otherBody = other.attachedRigidbody();
    collision.collider = &other;
    collision.rigidbody = otherBody;
    collision.gameObject = &other.gameObject();
    collision.transform = otherBody ? &otherBody->transform() : &other.transform();
    collision.relativeVelocity = relativeVelocity;
    if (touch && !touch->contacts.empty()) {
      collision.points_ = touch->contacts.data();
      collision.pointCount_ = static_cast<int>(touch->contacts.size());
      // Points are stored as seen from a, so side b reads them with the normal and colliders
      // swapped.
      collision.flipped_ = !selfIsA;
    }
  }
  // Checked before each call: a callback may have destroyed either collider's object (a scene
  // unloaded at once) or the receiver.
  auto deliver = [&](Behaviour& receiver) {
    if (!selfRef || !otherRef) return;
    if (trigger) {
      switch (kind) {
        case Kind::Enter: receiver.OnTriggerEnter(*otherRef); break;
        case Kind::Stay: receiver.OnTriggerStay(*otherRef); break;
        case Kind::Exit: receiver.OnTriggerExit(*otherRef); break;
      }
    } else {
      switch (kind) {
        case Kind::Enter: receiver.OnCollisionEnter(collision); break;
        case Kind::Stay: receiver.OnCollisionStay(collision); break;
        case Kind::Exit: receiver.OnCollisionExit(collision); break;
      }
    }
  };
  if (own) self.receivers_.ForEach(deliver, [&] { return static_cast<bool>(selfRef); });
  // The collider's own callbacks may have destroyed the body or detached the collider from it, so
  // both are checked again.
  if (bodys && bodyRef && selfRef && body == selfRef->attachedRigidbody())
    body->receivers_.ForEach(deliver, [&] { return static_cast<bool>(bodyRef); });
}

}  // namespace pb
