#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace pb {

// Tween shortcuts for a Transform, run by its runtime's TweenManager and tied to the
// transform (they end silently with its object; DOKill finds them). Start values are read
// when each tween starts playing.

// How a rotation tween turns from its start to euler angles:
//   Fast   the shortest way (slerp), whatever the angles' notation
//   Euler  through the angles as written, from the start's angles in [0, 360): (0, 720, 0)
//          from (0, 0, 0) spins twice
enum class RotateMode { Fast, Euler };

Tween DOMove(Transform& transform, Vector3 end, float duration, bool snapping = false);
Tween DOMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween DOMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween DOMoveZ(Transform& transform, float end, float duration, bool snapping = false);
Tween DOLocalMove(Transform& transform, Vector3 end, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);

// Hops to `end` in `numJumps` jumps. The straight-line part follows the tween's ease; on top
// of it the height rises and falls once per jump: for the fraction f (0..1) of the current
// jump, in linear time, y gains jumpPower * 4 f (1 - f) (so jumpPower at the middle of each
// jump). Lands exactly on `end`.
Tween DOJump(Transform& transform, Vector3 end, float jumpPower, int numJumps, float duration,
             bool snapping = false);
Tween DOLocalJump(Transform& transform, Vector3 end, float jumpPower, int numJumps, float duration,
                  bool snapping = false);

Tween DORotate(Transform& transform, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, Vector3 eulerDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& transform, Quaternion end, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, Quaternion end, float duration);

// Local scale.
Tween DOScale(Transform& transform, Vector3 end, float duration);
Tween DOScale(Transform& transform, float end, float duration);

// Shakes of the local position, the local rotation (strength in degrees per axis, added as
// Euler angles to the start rotation) and the local scale; see Tweens::Shake. A float
// strength bounds the distance from the start; a Vector3 one bounds each axis.
Tween DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

// Punches of the local position, scale and rotation (degrees); see Tweens::Punch.
Tween DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f, bool snapping = false);
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// Kill the running tweens of a component (a transform: its shortcuts) or of an object and its components.
int DOKill(Component& component, bool complete = false);
int DOKill(GameObject& object, bool complete = false);

}  // namespace pb
