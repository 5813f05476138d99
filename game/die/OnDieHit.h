#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class AudioSource;
}

// Makes an object play its own noise when the die hits it (restarting it if it is playing).
class OnDieHit : public pb::Behaviour {
 public:
  pb::Ref<pb::AudioSource> collisionNoise;

  void OnCollisionEnter(const pb::Collision& collision) override;
};
