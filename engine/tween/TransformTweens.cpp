/*
 * Builds the transform shortcuts out of three kinds of tweener: ValueTweener for moves, turns and
 * scaling, JumpTweener for hops, and OffsetTweener for shakes and punches. Each public function
 * picks the space, axis or path and passes it to a helper, which wraps the transform's accessors
 * in a getter and a setter. All of them end in AddTo, which ties the tween to its transform and
 * hands it to the runtime's manager. Nothing is read from or written to the transform at that
 * point; the tweener calls the getter and setter later.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/OffsetTweener.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace pb {

// The getters and setters below hold the transform by pointer. That is safe: each tween is
// tied to its transform, and a tween never calls them once the transform's object is
// destroyed (it ends silently first).

namespace {

TweenManager& ManagerOf(Transform& transform) { return transform.runtime().GetService<TweenManager>(); }

// Core can be any tweener with a public snapping field whose constructor takes the manager first;
// the remaining arguments are forwarded to it unchanged.
template <class Core, class... Args>
Tween AddTo(Transform& transform, bool snapping, Args&&... args) {
  TweenManager& manager = ManagerOf(transform);
  auto core = std::make_shared<Core>(manager, std::forward<Args>(args)...);
  core->snapping = snapping;
  // The target is set before the manager gets the tween, so it is never listed without the
  // transform that DOKill and the end of the object go by.
  core->SetTarget(&transform);
  return manager.Add(std::move(core));
}

Tween Move(Transform& transform, Vector3 end, float duration, bool snapping, bool local) {
  Transform* t = &transform;
  // The two lambdas have different types, so each is wrapped in std::function to give the
  // conditional one common type.
  std::function<Vector3()> get = local ? std::function<Vector3()>([t] { return t->localPosition(); })
                                       : std::function<Vector3()>([t] { return t->position(); });
  std::function<void(Vector3)> set = local ? std::function<void(Vector3)>([t](Vector3 v) { t->SetLocalPosition(v); })
                                           : std::function<void(Vector3)>([t](Vector3 v) { t->SetPosition(v); });
  return AddTo<ValueTweener<Vector3>>(transform, snapping, std::move(get), std::move(set), end, duration);
}

Tween MoveAxis(Transform& transform, int axis, float end, float duration, bool snapping, bool local) {
  Transform* t = &transform;
  auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
  // Reads the whole position again on each write and replaces one component. The other two keep
  // whatever they hold by then, so tweens on x and y can run on the same transform at once.
  // Capturing the position when the tween is made would undo the other tween's work.
  auto set = [t, axis, local](float v) {
    Vector3 p = local ? t->localPosition() : t->position();
    p[axis] = v;
    if (local)
      t->SetLocalPosition(p);
    else
      t->SetPosition(p);
  };
  return AddTo<ValueTweener<float>>(transform, snapping, get, set, end, duration);
}

Tween Jump(Transform& transform, Vector3 end, float jumpPower, int numJumps, float duration, bool snapping,
           bool local) {
  Transform* t = &transform;
  std::function<Vector3()> get = local ? std::function<Vector3()>([t] { return t->localPosition(); })
                                       : std::function<Vector3()>([t] { return t->position(); });
  std::function<void(Vector3)> set = local ? std::function<void(Vector3)>([t](Vector3 v) { t->SetLocalPosition(v); })
                                           : std::function<void(Vector3)>([t](Vector3 v) { t->SetPosition(v); });
  // JumpTweener raises numJumps below 1 to 1. With jumpPower 2 and 2 jumps, a quarter of the time
  // is the middle of the first hop, where y gains 2 * 4 * 0.5 * 0.5 = 2.
  return AddTo<JumpTweener>(transform, snapping, std::move(get), std::move(set), end, jumpPower, numJumps, duration);
}

Tween Rotate(Transform& transform, Vector3 euler, float duration, RotateMode mode, bool local) {
  Transform* t = &transform;
  // Euler mode tweens three plain numbers, so the size of the angles matters: from y 350 to y 10
  // it turns back through 340 degrees, where Fast turns 20 degrees the short way.
  if (mode == RotateMode::Euler) {
    auto get = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
    auto set = [t, local](Vector3 e) {
      if (local)
        t->SetLocalEulerAngles(e);
      else
        t->SetEulerAngles(e);
    };
    return AddTo<ValueTweener<Vector3>>(transform, false, get, set, euler, duration);
  }
  auto get = [t, local] { return local ? t->localRotation() : t->rotation(); };
  auto set = [t, local](Quaternion q) {
    if (local)
      t->SetLocalRotation(q);
    else
      t->SetRotation(q);
  };
  // A quaternion holds an orientation and no count of turns, so in this mode an end of (0, 360, 0)
  // from a start of zero does not turn at all.
  return AddTo<ValueTweener<Quaternion>>(transform, false, get, set, Quaternion::Euler(euler), duration);
}

Tween RotateQuaternion(Transform& transform, Quaternion end, float duration, bool local) {
  Transform* t = &transform;
  auto get = [t, local] { return local ? t->localRotation() : t->rotation(); };
  auto set = [t, local](Quaternion q) {
    if (local)
      t->SetLocalRotation(q);
    else
      t->SetRotation(q);
  };
  // The caller's quaternion may have any length, while a rotation needs unit length, so it is
  // normalized here once.
  return AddTo<ValueTweener<Quaternion>>(transform, false, get, set, end.normalized(), duration);
}

// Shared by shakes and punches, which differ only in the path they build. T is the type of the
// value being moved; combine turns the start value and a Vector3 offset into a T, which lets one
// kind of path drive positions, scales and rotations.
template <class T>
Tween Offset(Transform& transform, std::function<T()> get, std::function<void(T)> set,
             typename OffsetTweener<T>::Combine combine, typename OffsetTweener<T>::BuildPath path,
             float duration, bool snapping) {
  return AddTo<OffsetTweener<T>>(transform, snapping, std::move(get), std::move(set), std::move(combine),
                                 std::move(path), duration);
}

// Both combiners give back the start for a zero offset. Since every path ends on zero, a shake or
// punch leaves the value where it found it.
Vector3 AddOffset(Vector3 start, Vector3 offset) { return start + offset; }
// Multiplying on the right applies the offset first, so it turns about the start rotation's own
// axes rather than the parent's.
Quaternion TurnBy(Quaternion start, Vector3 offsetDegrees) { return start * Quaternion::Euler(offsetDegrees); }

// These accessors all work in local space, so a parent that moves during a shake or punch still
// carries the transform along.
std::function<Vector3()> LocalPositionOf(Transform* t) {
  return [t] { return t->localPosition(); };
}
std::function<void(Vector3)> SetLocalPositionOf(Transform* t) {
  return [t](Vector3 v) { t->SetLocalPosition(v); };
}
std::function<Vector3()> LocalScaleOf(Transform* t) {
  return [t] { return t->localScale(); };
}
std::function<void(Vector3)> SetLocalScaleOf(Transform* t) {
  return [t](Vector3 v) { t->SetLocalScale(v); };
}
std::function<Quaternion()> LocalRotationOf(Transform* t) {
  return [t] { return t->localRotation(); };
}
std::function<void(Quaternion)> SetLocalRotationOf(Transform* t) {
  return [t](Quaternion q) { t->SetLocalRotation(q); };
}

OffsetTweener<Vector3>::BuildPath ShakePath(Transform& transform, float duration, Vector3 strength, int vibrato,
                                            float randomness, bool fadeOut) {
  Runtime* r = &transform.runtime();
  return [=] { return OffsetPaths::Shake(r->random(), duration, strength, vibrato, randomness, fadeOut, false); };
}

}  // namespace

// In the move shortcuts the axis index 0, 1 or 2 stands for x, y or z, and the last argument
// chooses world space (false) or local space (true).
Tween DOMove(Transform& t, Vector3 end, float duration, bool snapping) { return Move(t, end, duration, snapping, false); }
Tween DOMoveX(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 0, end, duration, snapping, false); }
Tween DOMoveY(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 1, end, duration, snapping, false); }
Tween DOMoveZ(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 2, end, duration, snapping, false); }
Tween DOLocalMove(Transform& t, Vector3 end, float duration, bool snapping) { return Move(t, end, duration, snapping, true); }
Tween DOLocalMoveX(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 0, end, duration, snapping, true); }
Tween DOLocalMoveY(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 1, end, duration, snapping, true); }
Tween DOLocalMoveZ(Transform& t, float end, float duration, bool snapping) { return MoveAxis(t, 2, end, duration, snapping, true); }

Tween DOJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration, bool snapping) {
  return Jump(t, end, jumpPower, numJumps, duration, snapping, false);
}
Tween DOLocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration, bool snapping) {
  return Jump(t, end, jumpPower, numJumps, duration, snapping, true);
}

Tween DORotate(Transform& t, Vector3 euler, float duration, RotateMode mode) { return Rotate(t, euler, duration, mode, false); }
Tween DOLocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
  return Rotate(t, euler, duration, mode, true);
}
Tween DORotateQuaternion(Transform& t, Quaternion end, float duration) { return RotateQuaternion(t, end, duration, false); }
Tween DOLocalRotateQuaternion(Transform& t, Quaternion end, float duration) {
  return RotateQuaternion(t, end, duration, true);
}

Tween DOScale(Transform& t, Vector3 end, float duration) {
  Transform* p = &t;
  return AddTo<ValueTweener<Vector3>>(t, false, LocalScaleOf(p), SetLocalScaleOf(p), end, duration);
}
// Naming Vector3 selects the overload above; a bare float would call this one again.
Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }

Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  // Equal strengths scale a unit direction evenly, so the offset's length stays within strength,
  // not just each axis.
  return DOShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}
Tween DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  // Each update writes start plus offset, not a step from the current position, so anything else
  // that moves the local position meanwhile is overwritten.
  return Offset<Vector3>(t, LocalPositionOf(&t), SetLocalPositionOf(&t), AddOffset,
                         ShakePath(t, duration, strength, vibrato, randomness, fadeOut), duration, snapping);
}

Tween DOShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DOShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Offset<Quaternion>(t, LocalRotationOf(&t), SetLocalRotationOf(&t), TurnBy,
                            ShakePath(t, duration, strength, vibrato, randomness, fadeOut), duration, false);
}

Tween DOShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DOShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  // The offset is added to the scale, not multiplied: strength 0.5 on a scale of 2 stays between
  // 1.5 and 2.5.
  return Offset<Vector3>(t, LocalScaleOf(&t), SetLocalScaleOf(&t), AddOffset,
                         ShakePath(t, duration, strength, vibrato, randomness, fadeOut), duration, false);
}

Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
  // Here vibrato is the number of swings in the whole punch, whatever the duration. With vibrato 4
  // and elasticity 0.5 the waypoints are 1, -0.375, 0.5, -0.125 and 0 times punch; elasticity 0
  // returns to the start between swings without passing it.
  return Offset<Vector3>(t, LocalPositionOf(&t), SetLocalPositionOf(&t), AddOffset,
                         [=] { return OffsetPaths::Punch(punch, vibrato, elasticity); }, duration, snapping);
}
Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Offset<Vector3>(t, LocalScaleOf(&t), SetLocalScaleOf(&t), AddOffset,
                         [=] { return OffsetPaths::Punch(punch, vibrato, elasticity); }, duration, false);
}
Tween DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Offset<Quaternion>(t, LocalRotationOf(&t), SetLocalRotationOf(&t), TurnBy,
                            [=] { return OffsetPaths::Punch(punch, vibrato, elasticity); }, duration, false);
}

// The shortcuts have the transform as their target, so it is the component to pass here for them.
int DOKill(Component& component, bool complete) {
  return component.runtime().GetService<TweenManager>().Kill(component, complete);
}
int DOKill(GameObject& object, bool complete) {
  return object.runtime().GetService<TweenManager>().Kill(object, complete);
}

}  // namespace pb
