#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace pb {

class Collider;
struct Collision;

// A component with per-frame hooks, routines and delayed calls. The game's behaviours
// derive from it. Hooks run in the frame order documented on Runtime::Step; within a hook,
// behaviours run by their type's execution order (Runtime::SetExecutionOrder), then by the
// order in which they were woken.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Starts a routine now: it runs up to its first suspension before this returns.
  // Routines stop when this behaviour is destroyed or its object is deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRunning(RoutineId id) const;

  // Calls `call` after `delaySeconds` of game time, unless this behaviour is destroyed first.
  // `name` lets callers cancel or query delayed calls by name.
  void Invoke(std::function<void()> call, float delaySeconds, std::string name = {});
  // As Invoke, then again every `repeatSeconds`.
  void InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds,
                       std::string name = {});
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

 protected:
  friend class Runtime;
  Behaviour() = default;

  // Once, before the first FixedUpdate or Update after the behaviour was first enabled.
  virtual void Start() {}
  // Every frame while active and enabled.
  virtual void Update() {}
  // Every fixed step (0.02 s of game time), before the physics step.
  virtual void FixedUpdate() {}
  // Every frame after tweens and animators have run.
  virtual void LateUpdate() {}

 public:
  // Physics contacts, delivered after each physics step to the behaviours of both objects.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  bool started_ = false;
  bool registered_ = false;
  bool unregistering_ = false;
  std::uint64_t registrationSeq_ = 0;
  int executionOrder_ = 0;
};

}  // namespace pb
