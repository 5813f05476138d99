#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Records where its object stands at its start step (world position, Euler angles in
// degrees), so a prop that flies apart can put it back exactly (target::ReturnToPos).
class ReturnToOGPosition : public pb::Behaviour {
 public:
  pb::Vector3 startPosition;
  pb::Vector3 startRotation;

  void Start() override;
};
