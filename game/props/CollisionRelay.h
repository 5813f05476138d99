#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Hands the collisions of its object on to a prop that stands elsewhere: a prop that reacts to
// the die knocking against a wall of the tray hears the wall's own contacts, and adds no body
// of its own that could change how the die bounces.
class CollisionRelay : public pb::Behaviour {
 public:
  pb::Ref<pb::Behaviour> to;

  void OnCollisionEnter(const pb::Collision& collision) override;
};
