#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace pb {

class TweenCore;

// A handle to a running tween (a tweener or a sequence), returned by value and cheap to copy.
// It does not keep the tween alive: once the tween completed, was killed or ended with its
// target, every setter is a no-op and the queries read as idle (IsActive false, Duration and
// Elapsed 0). Setters chain: DOMove(t, end, 1).SetEase(Ease::OutBack).SetDelay(0.5f).
//
// A tween starts playing in the first tween phase after it was made (or, made during the
// tween phase, the next frame's), after its delay; a tweener takes its start value then.
// A tween inside a sequence is driven by the sequence: Pause, Play, Kill and Complete on it
// are ignored (do them on the sequence).
class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<TweenCore>& core) : core_(core) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // `loops` cycles in all (1: play once; -1: forever).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value taken when it starts playing.
  Tween& SetRelative(bool relative = true);
  // Ties the tween to an object: it ends silently when the object is destroyed and
  // TweenManager::Kill(object) finds it. Tweeners made with a target have it already.
  Tween& SetTarget(const Object* target);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  // Called once when the last cycle ends (or by Complete); never when killed without
  // completing or when the target was destroyed. It may create and kill tweens.
  Tween& OnComplete(std::function<void()> callback);
  Tween& Pause();
  Tween& Play();

  // Ends the tween; with `complete` it first jumps to its end (OnComplete fires).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  bool IsActive() const;   // neither completed, killed nor ended with its target
  bool IsPlaying() const;  // active, not paused, delay over
  // One cycle, or with `includeLoops` every cycle (infinity when looping forever); no delay.
  float Duration(bool includeLoops = true) const;
  // Time played since the delay ended, over all cycles or within the current one.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  // Internal: the state, null when gone.
  std::shared_ptr<TweenCore> core() const;
  explicit operator bool() const { return IsActive(); }

 protected:
  std::weak_ptr<TweenCore> core_;
};

}  // namespace pb
