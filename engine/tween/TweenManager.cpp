#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace pb {

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {
  hookId_ = runtime.AddPhaseHook(FramePhase::Tweens, [this] { Update(runtime_.time().deltaTime()); });
}

TweenManager::~TweenManager() { runtime_.RemovePhaseHook(hookId_); }

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
  Tween handle(core);
  tweens_.push_back(std::move(core));
  return handle;
}

Sequence TweenManager::CreateSequence() {
  auto core = std::make_shared<SequenceCore>(*this);
  Sequence handle(core);
  tweens_.push_back(std::move(core));
  return handle;
}

void TweenManager::Adopt(TweenCore& core) { core.MarkNested(); }

int TweenManager::Kill(const Object& target, bool complete) {
  int count = 0;
  // By index and up to the current size: completing one may add tweens.
  for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
    TweenCore& t = *tweens_[i];
    if (t.nested() || !t.active() || !t.Targets(target)) continue;
    t.Kill(complete);
    ++count;
  }
  return count;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
    TweenCore& t = *tweens_[i];
    if (t.nested() || !t.active()) continue;
    t.Kill(complete);
    ++count;
  }
  return count;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const auto& t : tweens_)
    if (!t->nested() && t->active() && !t->TargetGone()) ++count;
  return count;
}

bool TweenManager::AnyFinishing() const {
  for (const auto& t : tweens_)
    if (!t->nested() && t->active() && !t->paused && !t->TargetGone() && std::isfinite(t->FullDuration())) return true;
  return false;
}

void TweenManager::Update(float seconds) {
  if (updating_) return;  // a callback stepping the manager again would re-enter tweens mid-walk
  updating_ = true;
  // Ended tweens stay in the list until here, so a tween is never freed while one of its
  // own callbacks runs. Tweens added from now on (by callbacks) first move next update.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* t = tweens_[i].get();
    if (t->paused || t->nested() || !t->active()) continue;
    t->MoveBy(seconds);
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<TweenCore>& t) { return t->nested() || !t->active(); }),
                tweens_.end());
  updating_ = false;
}

}  // namespace pb
