#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace pb {

class Runtime;
class Behaviour;

// One started routine: the outermost coroutine and the innermost one it is waiting in.
struct RoutineTask {
  Runtime* runtime = nullptr;
  std::uint64_t id = 0;
  Behaviour* owner = nullptr;
  std::shared_ptr<ObjectLife> ownerLife;
  Routine root;
  Routine::Handle current;
  bool running = false;        // inside a resume right now
  bool stopRequested = false;  // stop asked while running: torn down after the resume returns
};

// Resumes routines once per frame. Tolerates routines that start or stop routines (their own
// included) and owners that are destroyed or deactivated while a routine runs.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Runtime& runtime) : runtime_(runtime) {}
  ~RoutineScheduler();

  RoutineId Start(Behaviour& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour& owner);
  bool IsRunning(RoutineId id) const;
  void Tick();
  std::size_t count() const { return tasks_.size(); }
  // The earliest game time at which a routine waiting on Seconds resumes; infinity when none
  // does. Routines that poll every frame (NextFrame, WaitUntil) wait on something else that
  // changes, so they have no time of their own.
  double NextTimedResume() const;

 private:
  void Resume(RoutineTask& task);
  bool Ready(const Routine::promise_type& p) const;
  Runtime& runtime_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::uint64_t nextId_ = 1;
};

}  // namespace pb
