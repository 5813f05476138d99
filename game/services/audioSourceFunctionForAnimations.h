#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/props/PropRandom.h"

namespace pb {
class AudioSource;
}

// Sounds for a scene's animations to call: the default clip, one by index, or one at random.
class audioSourceFunctionForAnimations : public pb::Behaviour {
 public:
  pb::AudioClipPtr sound;
  std::vector<pb::AudioClipPtr> clips;
  pb::Ref<pb::AudioSource> audioSource;  // the source on the same object, found at the start step
  std::uint64_t randomSeed = 0;          // 0: from the object's name (PropRandom)

  void Start() override;
  void PlayThatSound();
  // An index outside `clips` is logged and ignored.
  void PlayThatSoundIndex(std::int32_t index);
  void PLayRandomSound();

 private:
  PropRandom random_;
};
