/*
 * Drives coroutine routines on behalf of behaviours. Start runs a routine to its first suspension,
 * where an awaiter records in the promise what is being waited for; Tick reads that record once
 * per call and resumes what is due. Each task points at its innermost coroutine, so awaiting a
 * child moves the pointer down and finishing moves it back up. Stopping only sets a flag, and Tick
 * later erases the task.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"

namespace pb {

// A finished child hands control straight to its waiting parent, after current is moved back so
// that Tick reads the parent's waits again. The root has no continuation, so control returns to
// whoever called resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->current = Handle::from_address(p.continuation.address());
    return p.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  auto& c = child.promise();
  c.task = parent.promise().task;
  c.continuation = parent;
  parent.promise().wait = Wait::None;
  // Must be set before the child runs: the child's waits go into its own promise, and Tick looks
  // only at current.
  if (c.task) c.task->current = child;
  return child;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::Wait::Frame;
  p.waitFrame = p.task ? p.task->runtime->time().frameCount() : 0;
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::Wait::Seconds;
  p.resumeAt = (p.task ? p.task->runtime->time().timeAsDouble() : 0.0) + seconds;
  // The frame is stored as well as the deadline, so even a wait of 0 seconds lasts until a later
  // frame.
  p.waitFrame = p.task ? p.task->runtime->time().frameCount() : 0;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  auto& p = h.promise();
  p.wait = Routine::Wait::Until;
  p.until = std::move(predicate);
}

RoutineScheduler::~RoutineScheduler() {
  // Routine frames are destroyed with their tasks.
  tasks_.clear();
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->runtime = &runtime_;
  task->id = nextId_++;
  task->owner = &owner;
  task->ownerLife = owner.life();
  task->root = std::move(routine);
  task->current = task->root.handle();
  // The awaiters read the clock through this pointer, so it is set before the first Resume. The
  // task is heap-allocated, so its address holds when tasks_ grows.
  task->root.handle().promise().task = task.get();
  RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  RoutineId id(raw->id);
  Resume(*raw);
  return id;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.running = true;
  // A suspension that records no wait leaves None, which Ready never reports as due.
  task.current.promise().wait = Routine::Wait::None;
  task.current.resume();
  task.running = false;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
  const Time& t = runtime_.time();
  switch (p.wait) {
    case Routine::Wait::Frame: return t.frameCount() > p.waitFrame;
    // The small tolerance absorbs rounding: a wait of 0.5 begun at 2.0 is due at 2.5, and a clock
    // reading a hair under that still counts.
    case Routine::Wait::Seconds: return t.frameCount() > p.waitFrame && t.timeAsDouble() + 1e-9 >= p.resumeAt;
    case Routine::Wait::Until: return p.until && p.until();
    case Routine::Wait::None: return false;
  }
  return false;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& t : tasks_)
    if (t->id == id.value()) t->stopRequested = true;
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (auto& t : tasks_)
    if (t->owner == &owner) t->stopRequested = true;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (auto& t : tasks_)
    if (t->id == id.value()) return !t->stopRequested && !t->root.done();
  return false;
}

double RoutineScheduler::NextTimedResume() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& t : tasks_) {
    if (t->stopRequested || t->root.done() || !t->current) continue;
    const Routine::promise_type& p = t->current.promise();
    if (p.wait == Routine::Wait::Seconds) next = std::min(next, p.resumeAt);
  }
  return next;
}

void RoutineScheduler::Tick() {
  // Tasks started during this tick wait for the next one (they already ran to a suspension).
  std::size_t n = tasks_.size();
  // Walks by index because a resumed routine may call Start, and the push can reallocate tasks_.
  for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
    RoutineTask* task = tasks_[i].get();
    if (task->stopRequested || task->root.done()) continue;
    // ownerLife is tested first because owner may dangle once the object is gone. An inactive
    // owner ends the routine for good; it does not pause it.
    if (!task->ownerLife->object || !task->owner->gameObject().activeInHierarchy()) {
      task->stopRequested = true;
      continue;
    }
    if (Ready(task->current.promise())) Resume(*task);
  }
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                              [](const std::unique_ptr<RoutineTask>& t) {
                                return !t->running && (t->stopRequested || t->root.done());
                              }),
               tasks_.end());
}

}  // namespace pb
