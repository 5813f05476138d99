#pragma once
#include "engine/physics/Physics.h"

// Physics layers of the decorative props. Nothing a prop does may change a game, so:
//   kSensors  the trigger volumes that feel the die. They are on the layer taps pass through,
//             so a throw aims at the same point with props as without.
//   kPieces   loose pieces of props that break apart. They touch nothing on the game's layer
//             (the die, the tray, the board) and taps pass through them; they land on prop
//             floors of their own layer (kPieceFloors), and pass through each other: a
//             scattered heap then costs little more to simulate than the pieces alone.
//   kDrifters props that glide along a path of their own (the floating barrel): like pieces
//             they touch nothing of the game's, and they pass over the prop floors too, so
//             a drifter costs no contact with the ground it floats above.
namespace PropLayers {
constexpr int kSensors = pb::Physics::IgnoreRaycastLayer;
constexpr int kPieces = 9;
constexpr int kPieceFloors = 10;
constexpr int kDrifters = 11;
constexpr int kGame = 0;
// What a tap on the board may hit: neither sensors nor pieces.
constexpr int kTapMask = pb::Physics::DefaultRaycastLayers & ~(1 << kPieces) & ~(1 << kPieceFloors) & ~(1 << kDrifters);
}  // namespace PropLayers
