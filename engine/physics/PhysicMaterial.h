#pragma once

namespace pb {

// How two colliders' values are combined at a contact. When the two colliders ask for
// different rules, the one later in this list wins (Maximum over Multiply over Minimum over
// Average).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface values of a collider. The contact solver has one Coulomb coefficient for sliding and
// resting alike: it uses dynamicFriction; staticFriction is kept for scene data only.
// Bounciness 0 never bounces, 1 keeps the speed; impacts slower than 0.2 m/s never bounce.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

}  // namespace pb
