/*
 * Keeps pending calls in one flat list, from which Tick runs those that have fallen due. Cancel
 * only marks entries and Tick erases them at its end, so a running call can cancel others without
 * shifting the list. Each entry shares its owner's life record, whose pointer turns null on
 * deletion, so a dead owner is noticed without touching it.
 */
#include "engine/core/DelayedCalls.h"

#include "engine/core/Behaviour.h"

#include <algorithm>
#include <limits>

namespace pb {

void DelayedCalls::Add(const Behaviour& owner, std::function<void()> call, double dueTime,
                       float repeat, std::string name) {
  calls_.push_back({nextSeq_++, &owner, owner.life(), std::move(call),
                    dueTime, repeat, std::move(name)});
}

void DelayedCalls::Cancel(const Behaviour& owner, const std::string* name) {
  for (auto& c : calls_)
    if (c.owner == &owner && (!name || c.name == *name)) c.cancelled = true;
}

bool DelayedCalls::Has(const Behaviour& owner, const std::string* name) const {
  for (auto& c : calls_)
    if (!c.cancelled && c.owner == &owner && c.life->object && (!name || c.name == *name)) return true;
  return false;
}

double DelayedCalls::NextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& c : calls_)
    if (!c.cancelled && c.life->object) next = std::min(next, c.due);
  return next;
}

void DelayedCalls::Tick(double now) {
  // Run every call that is due, earliest first; calls added meanwhile wait for the next tick.
  std::vector<std::size_t> due;
  // The tolerance lets a due time that rounding left just above now run in this tick.
  for (std::size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].cancelled && calls_[i].due <= now + 1e-9) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
    return calls_[a].seq < calls_[b].seq;
  });
  std::vector<std::uint64_t> dueSeqs;
  for (auto i : due) dueSeqs.push_back(calls_[i].seq);
  for (std::uint64_t seq : dueSeqs) {
    // Looked up again for each call, because an earlier call may have added entries and moved the
    // vector's storage.
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == seq; });
    if (it == calls_.end() || it->cancelled || !it->life->object) continue;
    std::function<void()> fn = it->call;  // the call may add or cancel calls
    if (it->repeat > 0.0f) {
      // Counted from the old due time so that lateness does not build up: due at 1.0 with repeat
      // 0.5 and run at 1.02, it is next due at 1.5. This must precede fn(), which may invalidate
      // the iterator.
      it->due += it->repeat;
    } else {
      it->cancelled = true;
    }
    fn();
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& c) { return c.cancelled || !c.life->object; }),
               calls_.end());
}

}  // namespace pb
