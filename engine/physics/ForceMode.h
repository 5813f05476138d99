#pragma once

namespace pb {

// How Rigidbody::AddForce and AddTorque read their vector.
//   Force           a force (newtons) held for the next physics step: velocity += F / m * dt
//   Acceleration    like Force but ignores mass: velocity += a * dt
//   Impulse         applied at once: velocity += J / m
//   VelocityChange  applied at once, ignoring mass: velocity += dv
// Force and Acceleration accumulate until the next physics step and are then used once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace pb
