#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace pb {

class Rigidbody;

// Tween shortcuts that move a rigidbody through the simulation (MovePosition/MoveRotation),
// so a kinematic body sweeps along its path and pushes what it meets; a dynamic one is placed
// at each value in turn. Tied to the rigidbody: they end silently when it is destroyed. The
// start value is the body's pose when the tween starts playing. The last value lands in the
// physics step after the tween's last frame, so an OnComplete that makes the body dynamic
// again still finds it at the end point.
Tween DOMove(Rigidbody& rigidbody, Vector3 end, float duration);
// Turns to `eulerDegrees` the shortest way.
Tween DORotate(Rigidbody& rigidbody, Vector3 eulerDegrees, float duration);

}  // namespace pb
