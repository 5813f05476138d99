/*
 * Keeps a sorted timeline of tweens and callbacks and plays it in either direction. Adders place
 * items until the sequence starts, growing duration_ as they go; Render then maps a stretch of
 * cycle time onto the timeline, and MoveTimeline brings every child it passes to the matching
 * position. Children are moved only from here once Place has adopted them.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/tween/TweenManager.h"

namespace pb {

SequenceCore::SequenceCore(TweenManager& manager) : TweenCore(manager) { ease = Ease::Linear; }

bool SequenceCore::CanAdd(const char* what) {
  if (!started() && active()) return true;
  manager().runtime().log().Warning(std::string("tween sequence: ") + what +
                                    " ignored, the sequence has already started");
  return false;
}

void SequenceCore::AddItem(Item item) {
  item.order = nextOrder_++;
  // upper_bound lands behind equal times, which keeps insertion order among ties: adding 1 to
  // times 0, 1, 1, 2 puts it just before the 2.
  auto pos = std::upper_bound(items_.begin(), items_.end(), item.time,
                              [](float t, const Item& i) { return t < i.time; });
  items_.insert(pos, std::move(item));
}

bool SequenceCore::Place(float time, const std::shared_ptr<TweenCore>& tween) {
  Log& log = manager().runtime().log();
  if (!tween || !tween->active()) {
    log.Warning("tween sequence: a tween that has ended cannot be added");
    return false;
  }
  if (tween.get() == this || tween->nested() || &tween->manager() != &manager()) {
    log.Warning("tween sequence: a tween can be in one sequence only, and not in itself");
    return false;
  }
  // Must come before FullDuration is read below, as the timeline needs a finite length.
  if (tween->loops < 0) {
    log.Warning("tween sequence: a tween looping forever plays once inside a sequence");
    tween->loops = 1;
  }
  manager().Adopt(*tween);
  time = std::max(0.0f, time);
  AddItem({time, 0, tween, nullptr});
  // With plain tweens: Append of 2 s gives duration_ 2, Append of 1 s starts at 2 and gives 3,
  // Join of 3 s also starts at 2 and gives 5.
  duration_ = std::max(duration_, time + static_cast<float>(tween->FullDuration()));
  lastPlacedTime_ = time;
  return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
  return CanAdd("Append") && Place(duration_, tween);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
  return CanAdd("Join") && Place(lastPlacedTime_, tween);
}

bool SequenceCore::Insert(float atSeconds, const std::shared_ptr<TweenCore>& tween) {
  return CanAdd("Insert") && Place(atSeconds, tween);
}

bool SequenceCore::AppendInterval(float seconds) {
  if (!CanAdd("AppendInterval")) return false;
  // lastPlacedTime_ stays, so a Join after the interval still starts with the last placed tween.
  duration_ += std::max(0.0f, seconds);
  return true;
}

bool SequenceCore::PrependInterval(float seconds) {
  if (!CanAdd("PrependInterval")) return false;
  seconds = std::max(0.0f, seconds);
  // Shifting every item by the same amount keeps the list sorted.
  for (Item& item : items_) item.time += seconds;
  duration_ += seconds;
  lastPlacedTime_ += seconds;
  return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
  // An empty function is refused here because calling it during playback would throw.
  if (!CanAdd("AppendCallback") || !callback) return false;
  AddItem({duration_, 0, nullptr, std::move(callback)});
  return true;
}

bool SequenceCore::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (!CanAdd("InsertCallback") || !callback) return false;
  atSeconds = std::max(0.0f, atSeconds);
  AddItem({atSeconds, 0, nullptr, std::move(callback)});
  // Grows the timeline so that a callback beyond the last tween is still reached.
  duration_ = std::max(duration_, atSeconds);
  return true;
}

void SequenceCore::Capture() {
  // Loops or delays set on a tween after it was placed still count.
  for (const Item& item : items_)
    if (item.tween) duration_ = std::max(duration_, item.time + static_cast<float>(item.tween->FullDuration()));
}

float SequenceCore::TimelineAt(int cycle, float cycleTime) const {
  if (duration_ <= 0.0f) return 0.0f;
  // With duration_ 4 and a linear ease, cycleTime 1 gives 1, or 3 on an odd Yoyo cycle.
  float t = cycleTime / duration_;
  if (loopType == LoopType::Yoyo && (cycle & 1)) t = 1.0f - t;
  // Overshooting eases would run the timeline past its ends; it stops there instead.
  return std::clamp(Evaluate(ease, t) * duration_, 0.0f, duration_);
}

void SequenceCore::Render(int cycle, float from, float to, bool fresh) {
  MoveTimeline(TimelineAt(cycle, from), TimelineAt(cycle, to), fresh);
}

// Forward, callbacks fire in (from, to], and backwards in [to, from), so adjoining steps in one
// direction fire each once. fresh includes from itself, without which a callback at time 0 would
// not fire going forward.
void SequenceCore::MoveTimeline(float from, float to, bool fresh) {
  // Items cannot be added once the sequence has started, so indices stay valid while
  // callbacks run; a callback that kills the sequence stops the walk.
  if (to > from || (fresh && to == from)) {
    for (Item& item : items_) {
      if (item.time > to) break;
      if (item.tween) {
        TweenCore& child = *item.tween;
        double target = std::min(static_cast<double>(to - item.time), child.FullDuration());
        // Measured from the child's own position, so rounding does not build up over many steps.
        double delta = target - child.position();
        // An unstarted child is moved even by 0, so a tween without length gets its turn.
        if (delta > 0.0 || !child.started()) child.MoveBy(std::max(delta, 0.0));
      } else if (item.time > from || (fresh && item.time >= from)) {
        item.callback();
      }
      if (killed()) return;
    }
  } else if (to < from) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      Item& item = *it;
      if (item.time > from) continue;
      if (item.tween) {
        TweenCore& child = *item.tween;
        // A child that begins after the new time clamps to 0, its own start.
        double target = std::clamp(static_cast<double>(to - item.time), 0.0, child.FullDuration());
        double delta = target - child.position();
        if (delta < 0.0) child.MoveBy(delta);
      } else if (item.time >= to && item.time < from) {
        item.callback();
      }
      if (killed()) return;
    }
  }
}

void SequenceCore::RewindChildren() {
  // Last to first, so where several tweens share a value, the earliest one writes its start value
  // last.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->tween) it->tween->RewindToStart();
}

}  // namespace pb
