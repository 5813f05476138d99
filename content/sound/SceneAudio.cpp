/*
 * Hangs a scene's audio under one root object: the manager with its interface sounds, a pool of
 * effect sources that stay silent until played, and at most one looping music source. Build hands
 * back plain pointers, and the music one is null when the options ask for none.
 */
#include "content/sound/SceneAudio.h"

#include <string>

#include "content/sound/InterfaceSounds.h"
#include "content/sound/MusicWhenReady.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "game/services/AudioManager.h"

SceneAudio SceneAudio::Build(pb::Runtime& runtime, const SceneAudioOptions& options) {
  SceneAudio audio;
  pb::GameObject& root = runtime.CreateObject("AudioManager");
  audio.manager = &root.AddComponent<AudioManager>();
  audio.manager->uiPops = InterfaceSounds::Pops();
  audio.manager->uiClicks = InterfaceSounds::Clicks();
  for (int i = 0; i < options.poolSize; ++i) {
    auto& source = runtime.CreateObject("Effect " + std::to_string(i + 1), &root.transform())
                       .AddComponent<pb::AudioSource>();
    source.playOnAwake = false;
    source.outputGroup = pb::AudioGroup::SFX;
    audio.manager->sources.push_back(&source);
  }
  if (options.music || options.makeMusic || options.musicLater) {
    pb::GameObject& object = runtime.CreateObject("Music", &root.transform());
    auto& music = object.AddComponent<pb::AudioSource>();
    music.clip = options.music;
    music.loop = true;
    music.volume = options.musicVolume;
    music.outputGroup = pb::AudioGroup::Music;
    // A source without a clip must not start by itself. With makeMusic, MusicWhenReady sets the
    // clip and plays it; musicLater leaves both to the scene. A clip given in music wins over
    // makeMusic.
    music.playOnAwake = options.music != nullptr;
    audio.music = &music;
    if (!options.music && options.makeMusic) object.AddComponent<MusicWhenReady>().Begin(options.makeMusic);
  }
  return audio;
}
