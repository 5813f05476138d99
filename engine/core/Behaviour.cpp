/*
 * Forwards routines and delayed calls to the runtime's schedulers, passing this behaviour as their
 * owner. That owner is what lets StopAllRoutines and CancelInvoke act on this behaviour's entries
 * alone.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Runtime.h"

namespace pb {

Behaviour::~Behaviour() = default;

RoutineId Behaviour::StartRoutine(Routine routine) {
  // Only the object's activity is tested, so a disabled behaviour on an active object can still
  // start routines. A refused start returns a default RoutineId.
  if (!gameObject().activeInHierarchy()) {
    runtime().log().Warning("routine not started: " + name() + " is inactive");
    return {};
  }
  return runtime().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { runtime().routines().Stop(id); }
void Behaviour::StopAllRoutines() { runtime().routines().StopAll(*this); }
bool Behaviour::IsRunning(RoutineId id) const { return runtime().routines().IsRunning(id); }

void Behaviour::Invoke(std::function<void()> call, float delaySeconds, std::string name) {
  // The due time is absolute: a 2 second delay requested at time 10 is stored as 12. The zero is
  // the repeat interval, which InvokeRepeating fills in.
  runtime().delayedCalls().Add(*this, std::move(call), runtime().time().timeAsDouble() + delaySeconds,
                               0.0f, std::move(name));
}

void Behaviour::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds,
                                std::string name) {
  runtime().delayedCalls().Add(*this, std::move(call), runtime().time().timeAsDouble() + delaySeconds,
                               repeatSeconds, std::move(name));
}

// A null name means no filter by name, so this covers named and unnamed calls alike.
void Behaviour::CancelInvoke() { runtime().delayedCalls().Cancel(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { runtime().delayedCalls().Cancel(*this, &name); }
bool Behaviour::IsInvoking() const { return runtime().delayedCalls().Has(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const {
  return runtime().delayedCalls().Has(*this, &name);
}

}  // namespace pb
