#pragma once
#include "engine/audio/AudioClip.h"

namespace pb {
class AudioSource;
class Runtime;
}  // namespace pb
class AudioManager;

struct SceneAudioOptions {
  // Effect sources in the manager's pool: the most effects that sound at once. A turn can
  // overlap the die's clatter, its count, a whoosh, the turn chime and a coin.
  int poolSize = 8;
  // Looped on the Music group from the scene's start; none: no music source.
  pb::AudioClipPtr music;
  // Or made on a worker thread once the scene is built, and looped from the first frame
  // after it is ready (see MusicWhenReady).
  pb::AudioClipPtr (*makeMusic)() = nullptr;
  // Or a music source that the scene gives its clip itself later in its build, before anything
  // plays it (the loop made meanwhile on a worker).
  bool musicLater = false;
  float musicVolume = 0.6f;
};

// The scene's one audio manager ("AudioManager"), with its pool of effect sources, the
// interface's pop and click sounds and, when given, the scene's music. Call it inside the
// scene's build; wire the settings panel's switches to musicToggle and sFXToggle afterwards.
struct SceneAudio {
  AudioManager* manager = nullptr;
  pb::AudioSource* music = nullptr;  // null without music

  static SceneAudio Build(pb::Runtime& runtime, const SceneAudioOptions& options = {});
};
