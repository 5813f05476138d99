#pragma once

namespace pb {

// How a looping tween starts its next cycle.
//   Restart      from the start value again.
//   Yoyo         backwards on every second cycle (the ease is mirrored in time, so the way
//                back looks like the way out played in reverse).
//   Incremental  each cycle continues from where the previous one ended (a tween from A to B
//                goes B to 2B-A next). Sequences treat it as Restart.
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace pb
