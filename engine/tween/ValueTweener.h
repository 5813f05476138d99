#pragma once
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

namespace pb {

// A tweener of one value of type T (see TweenValue) read and written through a getter and a
// setter. The start value is read when the tween starts playing.
template <class T>
class ValueTweener : public TweenCore {
 public:
  ValueTweener(TweenManager& manager, std::function<T()> getter, std::function<void(T)> setter,
               T end, float duration)
      : TweenCore(manager),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        endSetting_(end),
        start_(end),
        end_(end),
        duration_(duration > 0.0f ? duration : 0.0f) {}

  bool snapping = false;  // round the value (whole units) before it is set

  float CycleDuration() const override { return duration_; }
  T startValue() const { return start_; }
  T endValue() const { return end_; }

 protected:
  void Capture() override {
    start_ = getter_();
    end_ = relative ? TweenValue<T>::Add(start_, endSetting_) : endSetting_;
  }
  void Render(int cycle, float, float to, bool) override {
    float t = duration_ > 0.0f ? to / duration_ : 1.0f;
    if (loopType == LoopType::Yoyo && (cycle & 1)) t = 1.0f - t;
    T a = start_, b = end_;
    if (loopType == LoopType::Incremental && cycle > 0) {
      T change = TweenValue<T>::Difference(start_, end_);
      a = TweenValue<T>::Repeat(start_, change, cycle);
      b = TweenValue<T>::Repeat(end_, change, cycle);
    }
    T value = Shape(TweenValue<T>::Lerp(a, b, Evaluate(ease, t)), t);
    if (snapping) value = TweenValue<T>::Round(value);
    setter_(value);
  }
  void RewindContent() override { Render(0, 0.0f, 0.0f, false); }
  // A subclass's change of the interpolated value at linear cycle time t (0..1).
  virtual T Shape(T value, float t) { return value; }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T endSetting_;
  T start_;
  T end_;
  float duration_;
};

}  // namespace pb
