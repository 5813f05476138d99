#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace pb {
class Animator;
}

// Keeps an effect that plays where a piece has landed (a dug-up coin, a stolen one) over the
// current player's piece while the effect rests, so its animation starts on the right tile.
// While the effect plays it stays put.
class EffectAnchor : public pb::Behaviour {
 public:
  pb::Ref<pb::Animator> effect;
  pb::Vector3 offset;

 protected:
  void LateUpdate() override;
};
