#pragma once
#include "engine/core/Behaviour.h"
#include "game/services/ParentFrame.h"

// Turns its object about the world's vertical axis, kDegreesPerSecond.
class rotateSmoothly : public pb::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 30.0f;

  void Update() override;

 private:
  ParentFrame frame_;
};
