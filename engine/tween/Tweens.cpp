/*
 * Builds shake and punch tweens and passes kill requests to the runtime's TweenManager. Each Shake
 * or Punch overload supplies two functions, one that builds a path of Vector3 offsets and one that
 * adds an offset to the start value. AddOffsetTweener puts them into a core and hands it to the
 * manager, which owns it from then on; the caller gets only a weak handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/OffsetTweener.h"

namespace pb::Tweens {

// The return type is qualified because inside this namespace the function's own name hides the
// class.
pb::Sequence Sequence(Runtime& runtime) { return runtime.GetService<TweenManager>().CreateSequence(); }

namespace {

template <class T>
Tween AddOffsetTweener(Runtime& runtime, const Object* target, std::function<T()> getter,
                       std::function<void(T)> setter, typename OffsetTweener<T>::Combine combine,
                       typename OffsetTweener<T>::BuildPath path, float duration, bool snapping) {
  auto& manager = runtime.GetService<TweenManager>();
  auto core = std::make_shared<OffsetTweener<T>>(manager, std::move(getter), std::move(setter),
                                                 std::move(combine), std::move(path), duration);
  core->snapping = snapping;
  // The target is set before the core joins the list, so Kill(target) can find it from the first
  // moment.
  core->SetTarget(target);
  return manager.Add(std::move(core));
}

}  // namespace

Tween Shake(Runtime& runtime, const Object* target, std::function<Vector3()> getter,
            std::function<void(Vector3)> setter, float duration, Vector3 strength, int vibrato,
            float randomness, bool snapping, bool fadeOut) {
  Runtime* r = &runtime;  // the tween lives inside the runtime's manager
  // The path builder copies its settings, since it outlives this call. Random numbers are drawn
  // when the builder runs, not here, so creating a shake takes nothing from the stream.
  return AddOffsetTweener<Vector3>(
      runtime, target, std::move(getter), std::move(setter), [](Vector3 s, Vector3 o) { return s + o; },
      [=] { return OffsetPaths::Shake(r->random(), duration, strength, vibrato, randomness, fadeOut, false); },
      duration, snapping);
}

Tween Shake(Runtime& runtime, const Object* target, std::function<Vector2()> getter,
            std::function<void(Vector2)> setter, float duration, Vector2 strength, int vibrato,
            float randomness, bool snapping, bool fadeOut) {
  Runtime* r = &runtime;
  // Offsets are Vector3 here too; the strength is widened for the path, and the combine function
  // takes only x and y from each offset.
  return AddOffsetTweener<Vector2>(
      runtime, target, std::move(getter), std::move(setter),
      [](Vector2 s, Vector3 o) { return s + Vector2{o.x, o.y}; },
      [=] {
        return OffsetPaths::Shake(r->random(), duration, Vector3(strength), vibrato, randomness, fadeOut, true);
      },
      duration, snapping);
}

Tween Punch(Runtime& runtime, const Object* target, std::function<Vector3()> getter,
            std::function<void(Vector3)> setter, Vector3 punch, float duration, int vibrato,
            float elasticity, bool snapping) {
  return AddOffsetTweener<Vector3>(
      runtime, target, std::move(getter), std::move(setter), [](Vector3 s, Vector3 o) { return s + o; },
      [=] { return OffsetPaths::Punch(punch, vibrato, elasticity); }, duration, snapping);
}

Tween Punch(Runtime& runtime, const Object* target, std::function<Vector2()> getter,
            std::function<void(Vector2)> setter, Vector2 punch, float duration, int vibrato,
            float elasticity, bool snapping) {
  // Shares the Vector3 path with the overload above and drops z when adding the offset. No random
  // stream is involved, so no runtime pointer is captured.
  return AddOffsetTweener<Vector2>(
      runtime, target, std::move(getter), std::move(setter),
      [](Vector2 s, Vector3 o) { return s + Vector2{o.x, o.y}; },
      [=] { return OffsetPaths::Punch(Vector3(punch), vibrato, elasticity); }, duration, snapping);
}

int Kill(Runtime& runtime, const Object& target, bool complete) {
  // Returns how many tweens the manager ended; tweens inside sequences are skipped and not
  // counted.
  return runtime.GetService<TweenManager>().Kill(target, complete);
}

int KillAll(Runtime& runtime, bool complete) { return runtime.GetService<TweenManager>().KillAll(complete); }

}  // namespace pb::Tweens
