#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace pb {

class TweenManager;

// The state of one tween (a tweener or a sequence), owned by the TweenManager while it runs
// on its own, or by its sequence once nested. Game code holds it only through the Tween
// handle. Time model: a timeline of `delay` seconds of waiting, then `loops` cycles of
// CycleDuration() seconds each. The tween moves along it with MoveBy (which may go backwards
// when a yoyo sequence plays its children in reverse); every step renders the position it
// ends on and hands the time it could not use back to the caller, so a long frame loses
// nothing and a callback or cycle boundary that was passed is passed exactly once.
class TweenCore {
 public:
  explicit TweenCore(TweenManager& manager) : manager_(manager) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  TweenManager& manager() const { return manager_; }

  // Settings. Delay and relative take effect only before the tween starts playing.
  Ease ease = kDefaultEase;  // sequences start with Linear
  float delay = 0.0f;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool paused = false;
  std::function<void()> onStart;     // when it starts playing (after its delay)
  std::function<void()> onUpdate;    // after every step that moved it while playing
  std::function<void()> onStepComplete;  // at the end of every cycle
  std::function<void()> onComplete;  // at the end of the last cycle; never when killed

  // The object the tween animates. Once it (or, for a component, its object) is destroyed
  // the tween ends silently: no more setter calls, no callbacks.
  void SetTarget(const Object* target);
  bool HasTarget() const { return static_cast<bool>(targetLife_); }
  bool TargetGone() const;
  // A tween on `object`, or on a component of the GameObject `object`.
  bool Targets(const Object& object) const;

  virtual float CycleDuration() const = 0;
  // Delay plus every cycle; infinity for endless loops.
  double FullDuration() const;
  double position() const { return position_; }  // on the full timeline, delay included
  int completedLoops() const { return completedLoops_; }
  bool started() const { return started_; }
  bool completed() const { return completed_; }
  bool killed() const { return killed_; }
  bool nested() const { return nested_; }
  // Running or paused, not killed, completed or ended with its target.
  bool active() const { return !killed_ && !completed_; }

  // Moves the position by `seconds` (negative: backwards) and returns the part it could not
  // use because it hit an end of the timeline (same sign as `seconds`).
  double MoveBy(double seconds);
  // Moves forward to the end (the end of the current cycle when looping forever), firing what
  // is passed on the way, then completes.
  void Complete();
  // Ends it; with `complete`, first as Complete() does.
  void Kill(bool complete = false);

  // Internal: for sequences taking the tween over, and for the manager.
  void MarkNested() { nested_ = true; }
  void ResetLoopsForNesting();

 protected:
  // Takes the start value (a tweener) when the tween starts playing.
  virtual void Capture() {}
  // Shows the cycle `cycle` moving from cycle-local time `from` to `to` (seconds, within
  // [0, CycleDuration()]). `fresh` marks the first span of a cycle entered forward from its
  // start (at the very beginning or after a restart), where things at time 0 are due.
  virtual void Render(int cycle, float from, float to, bool fresh) = 0;
  // A Restart cycle begins: the tween jumps back to its start without passing what lies between.
  virtual void Rewind(int cycle) {}
  void EndSilently() { killed_ = true; }

 private:
  double MoveForward(double seconds);
  double MoveBackward(double seconds);
  void Start();
  void Finish();

  TweenManager& manager_;
  std::shared_ptr<ObjectLife> targetLife_;
  std::shared_ptr<ObjectLife> targetOwnerLife_;  // the GameObject of a component target
  double position_ = 0.0;
  int cycle_ = 0;
  float cyclePosition_ = 0.0f;
  bool freshCycle_ = true;
  int completedLoops_ = 0;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool nested_ = false;
};

}  // namespace pb
