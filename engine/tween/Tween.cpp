/*
 * Forwards calls on a handle to the tween state it refers to weakly. Each method asks core() for
 * the state, holds the returned shared_ptr for the length of the call, and does nothing or returns
 * zero or false when there is none. Setters return the handle itself, so calls chain.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/tween/TweenCore.h"

namespace pb {

// A killed tween can stay in the manager's list until its next update, so the lock alone may still
// succeed. Filtering on killed() makes it read as gone at once. A completed one is still returned
// while it exists.
std::shared_ptr<TweenCore> Tween::core() const {
  auto c = core_.lock();
  if (c && c->killed()) return nullptr;
  return c;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto c = core()) c->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // After the start a longer delay would make MoveForward wait again in the middle of play, so it
  // is ignored. Negative values become 0.
  if (auto c = core(); c && !c->started()) c->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = core()) {
    // Stores -1 for endless and at least 1 otherwise: -5 becomes -1, 0 becomes 1, 3 stays 3.
    c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto c = core(); c && !c->started()) c->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (auto c = core()) c->SetTarget(target);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (auto c = core()) c->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto c = core()) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto c = core()) c->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto c = core()) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::Pause() {
  if (auto c = core(); c && !c->nested()) c->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (auto c = core(); c && !c->nested()) c->paused = false;
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto c = core(); c && !c->nested()) c->Kill(complete);
}

bool Tween::IsActive() const {
  auto c = core();
  return c && c->active() && !c->TargetGone();
}

bool Tween::IsPlaying() const {
  auto c = core();
  return c && c->active() && !c->TargetGone() && !c->paused && c->started();
}

float Tween::Duration(bool includeLoops) const {
  auto c = core();
  if (!c || !c->active()) return 0.0f;
  if (!includeLoops) return c->CycleDuration();
  int loops = c->EffectiveLoops();
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return c->CycleDuration() * static_cast<float>(loops);
}

float Tween::Elapsed(bool includeLoops) const {
  auto c = core();
  if (!c || !c->active()) return 0.0f;
  return static_cast<float>(c->Elapsed(includeLoops));
}

int Tween::CompletedLoops() const {
  auto c = core();
  return c ? c->completedLoops() : 0;
}

}  // namespace pb
