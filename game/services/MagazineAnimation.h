#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Animator;
}

// A magazine that opens once ("Open") when the scene's animation or a control asks it to.
class MagazineAnimation : public pb::Behaviour {
 public:
  pb::Ref<pb::Animator> animator;
  bool played = false;
  pb::AudioClipPtr MagazineOpen;

  void PlayAnimation();
  void PlayMagazineSound();
};
