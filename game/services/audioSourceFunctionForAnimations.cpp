/*
 * Plays every sound through the one source found in Start, by swapping its clip. PlayThatSound
 * plays whatever clip the source holds: `sound` after Start, or the last one set by the other two
 * calls.
 */
#include "game/services/audioSourceFunctionForAnimations.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

void audioSourceFunctionForAnimations::Start() {
  audioSource = GetComponent<pb::AudioSource>();
  if (audioSource) audioSource->clip = sound;
}

void audioSourceFunctionForAnimations::PlayThatSound() {
  if (audioSource) audioSource->Play();
}

void audioSourceFunctionForAnimations::PlayThatSoundIndex(std::int32_t index) {
  // With three clips, 0 to 2 pass; with none, every index is refused. The size is cast to signed
  // so that both sides of the comparison have the same type.
  if (index < 0 || index >= static_cast<std::int32_t>(clips.size())) {
    runtime().log().Warning("No sound " + std::to_string(index) + " to play");
    return;
  }
  if (!audioSource) return;
  audioSource->clip = clips[static_cast<size_t>(index)];
  audioSource->Play();
}

void audioSourceFunctionForAnimations::PLayRandomSound() {
  // An empty list leaves before the pick, which would have nothing to index.
  if (!audioSource || clips.empty()) return;
  audioSource->clip = clips[static_cast<size_t>(random_.Pick(*this, static_cast<int>(clips.size()), randomSeed))];
  audioSource->Play();
}
