#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace pb {

class TweenCore;

// Runs every tween of one runtime: runtime.GetService<TweenManager>(). Its hook runs in the
// frame's tween phase (after delayed calls and routines, before animators) and advances each
// active tween by the frame's game time (Time::deltaTime, so timeScale applies).
//
// Tweens made before the tween phase of a frame first move in that phase; tweens made during
// it (in a callback) first move in the next frame's. Callbacks may make, kill and complete
// tweens, also the one that is calling.
class TweenManager : public Service {
 public:
  explicit TweenManager(Runtime& runtime);
  ~TweenManager() override;

  Runtime& runtime() const { return runtime_; }

  // Takes a new core into the list; the returned handle refers to it.
  Tween Add(std::shared_ptr<TweenCore> core);
  Sequence CreateSequence();

  // Kill the running tweens (not those inside sequences) tied to `target`, or to a component
  // of the GameObject `target`. With `complete` they jump to their end first. Returns how many.
  int Kill(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  // Tweens in the manager's own list that are still running or paused, not counting those
  // whose target is destroyed (a sequence counts as one, whatever it holds).
  int ActiveCount() const;
  // Whether a running tween will end by itself (not paused, not looping forever): the window
  // keeps stepping for it, also through a delay or an interval in which nothing moves.
  bool AnyFinishing() const;

  // Advances every tween by `seconds`; the tween phase calls it with Time::deltaTime.
  void Update(float seconds);

  // Internal, for sequences: the tween leaves the manager's list.
  void Adopt(TweenCore& core);

 private:
  Runtime& runtime_;
  int hookId_ = 0;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  bool updating_ = false;
};

}  // namespace pb
