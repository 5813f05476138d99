#pragma once
#include "engine/core/Behaviour.h"

// Calms a springy body: every physics step its rigid body loses `damp` of its vertical
// velocity; the horizontal velocity is left alone.
class ReduceSlinkying : public pb::Behaviour {
 public:
  static constexpr float damp = 0.01f;

  void FixedUpdate() override;
};
