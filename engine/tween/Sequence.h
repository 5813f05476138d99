#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace pb {

class SequenceCore;

// A timeline of tweens and callbacks, made by Tweens::Sequence(runtime). Items are placed at
// times on the sequence's own clock; the sequence plays them as its clock passes:
//   Append        at the current end (the end of everything placed so far)
//   Join          at the start time of the item placed last by Append, Join or Insert
//   Insert        at a given time
//   AppendInterval / PrependInterval   empty time at the end / at the front (moving all)
//   AppendCallback / InsertCallback    a function called once each time its time is passed
// A tween handed to a sequence leaves the manager's list and is driven by the sequence; its
// delay counts on the sequence's clock, endless loops play once. A tweener inside takes its
// start value when the sequence reaches it. Items can be added until the sequence starts.
// The sequence's own ease (default Linear) bends its clock; its loops replay the timeline
// (Yoyo plays it backwards, firing callbacks again on the way back).
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<SequenceCore>& core);

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    Tween::SetLoops(loops, type);
    return *this;
  }
  Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
  Sequence& OnStart(std::function<void()> f) { Tween::OnStart(std::move(f)); return *this; }
  Sequence& OnUpdate(std::function<void()> f) { Tween::OnUpdate(std::move(f)); return *this; }
  Sequence& OnStepComplete(std::function<void()> f) {
    Tween::OnStepComplete(std::move(f));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> f) { Tween::OnComplete(std::move(f)); return *this; }
  Sequence& Pause() { Tween::Pause(); return *this; }
  Sequence& Play() { Tween::Play(); return *this; }

 private:
  std::shared_ptr<SequenceCore> sequence() const;
};

}  // namespace pb
