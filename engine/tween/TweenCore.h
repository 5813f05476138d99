#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace pb {

class TweenManager;

// The state of one tween (a tweener or a sequence), owned by the TweenManager while it runs
// on its own, or by its sequence once nested. Game code holds it only through the Tween
// handle.
//
// Time model: a timeline of `delay` seconds of waiting, then `loops` cycles of
// CycleDuration() seconds each. MoveBy walks along it (backwards too, when a yoyo sequence
// plays its children in reverse) one cycle at a time: each span of a cycle is rendered,
// the end of a cycle is counted, and the time left goes on into the next cycle. So a long
// frame loses no time and every boundary and sequence callback that is passed is passed
// exactly once. The walk stops at once when a callback killed the tween or when its target
// is gone (then it ends silently: no setter, no callback).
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
  std::function<void()> onStart;         // when it starts playing (after its delay)
  std::function<void()> onUpdate;        // after every move while playing
  std::function<void()> onStepComplete;  // at the end of every cycle
  std::function<void()> onComplete;      // at the end of the last cycle; never when killed

  // The object the tween animates. Once it (or, for a component, its GameObject) is
  // destroyed, the tween ends silently.
  void SetTarget(const Object* target);
  bool HasTarget() const { return static_cast<bool>(targetLife_); }
  bool TargetGone() const;
  // A tween on `object`, or on a component of the GameObject `object`.
  bool Targets(const Object& object) const;

  virtual float CycleDuration() const = 0;
  // Loops as played: endless loops of an empty cycle would never end, so they play once.
  int EffectiveLoops() const;
  // Delay plus every cycle; infinity for endless loops.
  double FullDuration() const;
  double position() const;  // on the full timeline, delay included
  double Elapsed(bool includeLoops) const;
  int completedLoops() const { return completedLoops_; }
  bool started() const { return started_; }
  bool completed() const { return completed_; }
  bool killed() const { return killed_; }
  bool nested() const { return nested_; }
  // Not killed, not completed, not ended with its target.
  bool active() const { return !killed_ && !completed_; }

  // Moves the position by `seconds` (negative: backwards) and returns the part it could not
  // use because it reached an end of the timeline (same sign as `seconds`).
  double MoveBy(double seconds);
  // Moves forward to the end (to the end of the current cycle when looping forever), firing
  // what is passed on the way, then completes.
  void Complete();
  // Ends it; with `complete`, first as Complete() does.
  void Kill(bool complete = false);

  // Internal, for sequences: the tween is now driven by its sequence.
  void MarkNested();
  // Internal, for sequences restarting: back to the start value, without passing anything.
  void RewindToStart();

 protected:
  // Takes the start value (a tweener) when the tween starts playing.
  virtual void Capture() {}
  // Shows cycle `cycle` moving from cycle time `from` to `to` (seconds within
  // [0, CycleDuration()]). `fresh` marks the first span of a cycle entered forward from its
  // start (at the very beginning, or after a restart), where what lies at time 0 is due.
  virtual void Render(int cycle, float from, float to, bool fresh) = 0;
  // A Restart (or Incremental) cycle begins.
  virtual void OnRestart() {}
  // Shows the start, for RewindToStart.
  virtual void RewindContent() = 0;
  void EndSilently() { killed_ = true; }

 private:
  double MoveForward(double seconds);
  double MoveBackward(double seconds);
  void Finish();
  static void Invoke(std::function<void()>& callback);

  TweenManager& manager_;
  std::shared_ptr<ObjectLife> targetLife_;
  std::shared_ptr<ObjectLife> targetOwnerLife_;  // the GameObject of a component target
  double delayElapsed_ = 0.0;
  int cycle_ = 0;
  double cyclePosition_ = 0.0;
  bool cycleEnded_ = false;  // the end of cycle_ was reached and counted
  bool freshCycle_ = true;
  int completedLoops_ = 0;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool nested_ = false;
  bool stopAtCycleEnd_ = false;  // Complete() of an endless tween
};

}  // namespace pb
