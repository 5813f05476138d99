#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Runtime.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace pb {

// Making tweens of any value. Every tween runs on the runtime's TweenManager. `target` may be
// null; when set, the tween ends silently once it is destroyed, and Kill(target) finds it.
namespace Tweens {

// A tweener from the value the getter reads when the tween starts playing to `end`, over
// `duration` seconds (ease OutQuad). T: float, Vector2, Vector3, Color, Quaternion.
//   Tweens::To<float>(runtime, &label, [&]{ return a; }, [&](float v){ a = v; }, 1.0f, 0.5f);
template <class T>
Tween To(Runtime& runtime, const Object* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  auto& manager = runtime.GetService<TweenManager>();
  auto core = std::make_shared<ValueTweener<T>>(manager, std::move(getter), std::move(setter), end, duration);
  core->SetTarget(target);
  return manager.Add(std::move(core));
}

// An empty sequence, already in the manager's list (it starts playing next tween phase).
pb::Sequence Sequence(Runtime& runtime);

// Shakes a value around the value it has when the shake starts: it moves by at most
// `strength` (per axis) from it, changes direction `vibrato` times a second, each time
// turning back by 180 degrees give or take up to `randomness` degrees, shrinks its amplitude
// to nothing over the duration with `fadeOut`, and ends exactly on the start value. Directions
// come from the runtime's random stream. Shakes and punches default to Ease::Linear.
Tween Shake(Runtime& runtime, const Object* target, std::function<Vector3()> getter,
            std::function<void(Vector3)> setter, float duration, Vector3 strength, int vibrato = 10,
            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
// The same in a plane (UI positions): only x and y move.
Tween Shake(Runtime& runtime, const Object* target, std::function<Vector2()> getter,
            std::function<void(Vector2)> setter, float duration, Vector2 strength, int vibrato = 10,
            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// A punch: out to start + punch, then swinging back and forth `vibrato` times in all with
// falling amplitude (the swings past the start scaled by `elasticity`, 0..1), and back on the
// start at the end.
Tween Punch(Runtime& runtime, const Object* target, std::function<Vector3()> getter,
            std::function<void(Vector3)> setter, Vector3 punch, float duration, int vibrato = 10,
            float elasticity = 1.0f, bool snapping = false);
Tween Punch(Runtime& runtime, const Object* target, std::function<Vector2()> getter,
            std::function<void(Vector2)> setter, Vector2 punch, float duration, int vibrato = 10,
            float elasticity = 1.0f, bool snapping = false);

// Kill the running tweens tied to `target` (or to a component of the GameObject `target`).
int Kill(Runtime& runtime, const Object& target, bool complete = false);
int KillAll(Runtime& runtime, bool complete = false);

}  // namespace Tweens
}  // namespace pb
