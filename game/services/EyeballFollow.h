#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/props/PropRandom.h"
#include "game/services/ParentFrame.h"

namespace pb {
class Animator;
class GameObject;
}  // namespace pb

// An eye that watches an object (the die, a piece) within limits of its yaw (Y) and roll (Z),
// given in the 0 to 360 degree representation, and blinks ("Blink") now and then.
class EyeballFollow : public pb::Behaviour {
 public:
  pb::Ref<pb::GameObject> currentPlayerTransform;
  float min_Y = 0, max_Y = 360, min_Z = 0, max_Z = 360;
  pb::Ref<pb::Animator> blinkAnim;
  pb::Vector2 randomBlinkRange{2.0f, 5.0f};
  float randomBlinkTarget = 0.0f;
  float blinkTimer = 0.0f;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  void Start() override;
  void Update() override;
  // After the frame's other work (tweens, animators): the limits hold whatever moved the eye.
  void LateUpdate() override;

 private:
  PropRandom random_;
  ParentFrame frame_;
};
