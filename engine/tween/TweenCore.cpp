/*
 * Walks one tween along its delay and cycles, forwards or backwards, and keeps the position as
 * waited delay, cycle number and time within the cycle. MoveBy splits a move into spans that end
 * at cycle boundaries and hands each to the virtual Render. Setters and callbacks may run game
 * code that kills the tween, so killed_ is checked again after each such call. The target is
 * checked before a span is rendered.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pb {

namespace {
// A step this close to the end of a cycle reaches it: sixty frames of 1/60 s summed in
// floating point must end a one-second tween on the sixtieth frame, not one frame late.
constexpr double kEndTolerance = 1e-5;
}  // namespace

void TweenCore::SetTarget(const Object* target) {
  // Both are cleared first, so changing from a component to another kind of object leaves no link
  // to the old GameObject.
  targetLife_.reset();
  targetOwnerLife_.reset();
  if (!target) return;
  targetLife_ = target->life();
  if (auto* component = dynamic_cast<const Component*>(target))
    targetOwnerLife_ = component->gameObject().life();
}

bool TweenCore::TargetGone() const {
  auto gone = [](const std::shared_ptr<ObjectLife>& life) {
    // An empty pointer means that no target was set, which does not count as gone. A target whose
    // destruction has only been requested does.
    return life && (!life->object || life->object->destroyRequested());
  };
  return gone(targetLife_) || gone(targetOwnerLife_);
}

bool TweenCore::Targets(const Object& object) const {
  const ObjectLife* life = object.life().get();
  return (targetLife_ && targetLife_.get() == life) ||
         (targetOwnerLife_ && targetOwnerLife_.get() == life);
}

int TweenCore::EffectiveLoops() const {
  // MoveForward needs this: a cycle of no length uses up no time, so its loop would never run out
  // of seconds with endless loops.
  if (CycleDuration() <= 0.0f) return 1;
  if (loops < 0) return -1;
  return loops == 0 ? 1 : loops;
}

double TweenCore::FullDuration() const {
  int total = EffectiveLoops();
  if (total < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + static_cast<double>(CycleDuration()) * total;
}

double TweenCore::position() const {
  if (!started_) return delayElapsed_;
  // When a cycle has ended but the next has not begun, cyclePosition_ still holds the full
  // duration, so this gives the boundary itself.
  return delayElapsed_ + static_cast<double>(CycleDuration()) * cycle_ + cyclePosition_;
}

double TweenCore::Elapsed(bool includeLoops) const {
  if (!started_) return 0.0;
  return includeLoops ? static_cast<double>(CycleDuration()) * cycle_ + cyclePosition_ : cyclePosition_;
}

void TweenCore::Invoke(std::function<void()>& callback) {
  if (!callback) return;
  // Moved out while it runs, so the callback may replace itself (or the tween's callbacks).
  std::function<void()> f = std::move(callback);
  callback = nullptr;
  f();
  // Put back only if the callback did not install a new one while it ran.
  if (!callback) callback = std::move(f);
}

double TweenCore::MoveBy(double seconds) {
  if (seconds >= 0.0) return MoveForward(seconds);
  return -MoveBackward(-seconds);
}

double TweenCore::MoveForward(double r) {
  if (killed_ || completed_) return r;
  if (delayElapsed_ < delay) {
    double wait = delay - delayElapsed_;
    if (r < wait) {
      delayElapsed_ += r;
      return 0.0;
    }
    delayElapsed_ = delay;
    r -= wait;
  }
  if (!started_) {
    if (TargetGone()) {
      EndSilently();
      return 0.0;
    }
    // RewindToStart leaves this set, so Capture and onStart run once in the tween's life, even
    // when a sequence plays it again.
    started_ = true;
    Capture();
    Invoke(onStart);
    if (killed_) return 0.0;
  }
  const double duration = CycleDuration();
  const int total = EffectiveLoops();
  for (;;) {
    if (cycleEnded_) {
      // With no time left the tween rests on the end of the cycle, and the next cycle begins only
      // with the next forward move. Otherwise a move that ends exactly on the boundary would jump
      // to the start value.
      if (r <= 0.0) break;
      ++cycle_;
      cyclePosition_ = 0.0;
      cycleEnded_ = false;
      if (loopType == LoopType::Yoyo) {
        freshCycle_ = false;
      } else {
        freshCycle_ = true;
        OnRestart();
        if (killed_) return 0.0;
      }
    }
    double room = duration - cyclePosition_;
    // With 0.02 s of room, a step of 0.019995 s is within the tolerance and reaches the end,
    // leaving 0. A step of 0.05 s also reaches it and leaves 0.03 s for the next cycle.
    bool reachesEnd = r >= room - kEndTolerance;
    double step = reachesEnd ? room : r;
    // A span of no length is still rendered if the cycle is fresh or ends here, so a tween of zero
    // duration shows its value once.
    if (step > 0.0 || freshCycle_ || reachesEnd) {
      double from = cyclePosition_;
      cyclePosition_ = reachesEnd ? duration : from + step;
      // What is left after reaching the end within the tolerance is rounding, not time.
      r = reachesEnd && r - room > kEndTolerance ? r - room : 0.0;
      if (TargetGone()) {
        EndSilently();
        return 0.0;
      }
      bool fresh = freshCycle_;
      freshCycle_ = false;
      Render(cycle_, static_cast<float>(from), static_cast<float>(cyclePosition_), fresh);
      if (killed_) return 0.0;
    }
    if (!reachesEnd) break;
    cycleEnded_ = true;
    completedLoops_ = cycle_ + 1;
    Invoke(onStepComplete);
    if (killed_) return 0.0;
    // cycle_ counts from 0, so with three loops the walk finishes when cycle 2 ends. The unused
    // time is returned to the caller.
    if ((total >= 0 && cycle_ + 1 >= total) || stopAtCycleEnd_) {
      Invoke(onUpdate);
      if (killed_) return 0.0;
      Finish();
      return r;
    }
  }
  Invoke(onUpdate);
  return 0.0;
}

double TweenCore::MoveBackward(double r) {
  if (killed_) return r;
  if (started_) {
    completed_ = false;
    const double duration = CycleDuration();
    bool moved = false;
    // A cycle of no length has no span for the loop below to walk, so its end is undone by one
    // render at time 0.
    if (duration <= 0.0 && cycleEnded_) {
      cycleEnded_ = false;
      completedLoops_ = 0;
      if (TargetGone()) {
        EndSilently();
        return 0.0;
      }
      Render(0, 0.0f, 0.0f, false);
      if (killed_) return 0.0;
      moved = true;
    }
    while (r > 0.0) {
      // At the start of a cycle the walk enters the previous one from its end. With 1 s cycles,
      // going back 0.3 s from 0.1 s in cycle 2 renders 0.1 to 0 there, then 1 to 0.8 in cycle 1.
      if (cyclePosition_ <= 0.0) {
        if (cycle_ == 0) break;
        --cycle_;
        cyclePosition_ = duration;
      }
      bool reachesStart = r >= cyclePosition_ - kEndTolerance;
      double step = reachesStart ? cyclePosition_ : r;
      double from = cyclePosition_;
      cyclePosition_ = reachesStart ? 0.0 : from - step;
      r = reachesStart && r - step > kEndTolerance ? r - step : 0.0;
      cycleEnded_ = false;
      completedLoops_ = cycle_;
      if (TargetGone()) {
        EndSilently();
        return 0.0;
      }
      Render(cycle_, static_cast<float>(from), static_cast<float>(cyclePosition_), false);
      if (killed_) return 0.0;
      moved = true;
    }
    freshCycle_ = false;
    if (moved) {
      Invoke(onUpdate);
      if (killed_) return 0.0;
    }
  }
  // What the cycles did not use gives back waited delay; 0.8 s against 0.5 s waited returns 0.3 s.
  double back = std::min(r, delayElapsed_);
  delayElapsed_ -= back;
  return r - back;
}

void TweenCore::Finish() {
  // Set before the callback, so a Kill or Complete made from onComplete finds the tween inactive
  // and does nothing.
  completed_ = true;
  Invoke(onComplete);
}

void TweenCore::Complete() {
  if (killed_ || completed_) return;
  if (TargetGone()) {
    EndSilently();
    return;
  }
  if (EffectiveLoops() < 0) {
    // An endless tween has no final position to move to, so the walk stops at the next cycle end.
    // With 0.4 s of a 1 s delay waited and a 2 s cycle, it moves 0.6 + 2 = 2.6 s.
    stopAtCycleEnd_ = true;
    double remaining = std::max(0.0, static_cast<double>(delay) - delayElapsed_);
    if (!cycleEnded_) remaining += CycleDuration() - cyclePosition_;
    MoveForward(remaining);
    stopAtCycleEnd_ = false;
  } else {
    MoveForward(std::max(0.0, FullDuration() - position()));
  }
  // Needed when an endless tween already rests on a cycle end: the move is then 0 and reaches no
  // new end.
  if (!killed_ && !completed_) Finish();
}

void TweenCore::Kill(bool complete) {
  if (!active()) return;
  if (complete) Complete();
  killed_ = true;
}

void TweenCore::MarkNested() { nested_ = true; }

void TweenCore::RewindToStart() {
  if (killed_) return;
  if (started_) {
    if (TargetGone()) {
      EndSilently();
      return;
    }
    RewindContent();
    if (killed_) return;
  }
  delayElapsed_ = 0.0;
  cycle_ = 0;
  cyclePosition_ = 0.0;
  cycleEnded_ = false;
  // Makes what lies at time 0 due again on the next forward move, which also waits the delay anew.
  freshCycle_ = true;
  completedLoops_ = 0;
  completed_ = false;
}

}  // namespace pb
