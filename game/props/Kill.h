#pragma once
#include "engine/core/Behaviour.h"

// Removes its object `time` seconds after its start step (one-shot effects).
class Kill : public pb::Behaviour {
 public:
  float time = 1.0f;

 protected:
  void Start() override;
};
