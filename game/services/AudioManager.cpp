#include "game/services/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"

namespace {
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kSFXVolume = "SFXVolume";
constexpr const char* kCutoffFreq = "CutoffFreq";
}  // namespace

AudioManager* AudioManager::Instance(pb::Runtime& runtime) {
  AudioManager* manager = runtime.InstanceSlot<AudioManager>().get();
  return manager && !manager->destroyRequested() ? manager : nullptr;
}

void AudioManager::Awake() {
  if (!musicMixer) musicMixer = &runtime().GetService<pb::AudioMixer>();
  auto& slot = runtime().InstanceSlot<AudioManager>();
  if (slot && slot.get() != this && !slot->destroyRequested()) {
    // Gone at the end of the frame; until then it must not restore levels or hand out sources.
    SetEnabled(false);
    runtime().Destroy(gameObject());
    return;
  }
  slot = this;
}

void AudioManager::Start() {
  RestoreLevel(kMusicVolume, musicToggle);
  // The intro video may have silenced the music before this start step.
  if (musicHeldSilent) musicMixer->SetFloat(kMusicVolume, kMutedDecibels);
  RestoreLevel(kSFXVolume, sFXToggle);
  pb::AudioMixer* mixer = musicMixer;
  pb::Tweens::To<float>(
      runtime(), this,
      [mixer] {
        float value = kOpenCutoffHertz;
        mixer->GetFloat(kCutoffFreq, value);
        return value;
      },
      [mixer](float value) { mixer->SetFloat(kCutoffFreq, value); }, kOpenCutoffHertz, kCutoffOpenSeconds);
}

void AudioManager::RestoreLevel(const char* key, const pb::Ref<pb::Toggle>& toggle) {
  auto& preferences = runtime().preferences();
  if (!preferences.HasKey(key)) {
    musicMixer->SetFloat(key, kOnDecibels);
    return;
  }
  // A value this game never writes still goes to the mixer as it is; the switch then stays
  // as the scene set it.
  float stored = preferences.GetFloat(key);
  musicMixer->SetFloat(key, stored);
  // The switch shows the stored state without writing it back through its handler.
  if (stored == kMutedDecibels && toggle) toggle->SetIsOnWithoutNotify(true);
}

void AudioManager::Update() {
  if (playing.empty()) return;
  auto& available = sourcesAvailable();
  auto finished = std::stable_partition(playing.begin(), playing.end(), [](const pb::Ref<pb::AudioSource>& s) {
    return s && s->isPlaying();
  });
  // Sources destroyed by their scene are dropped from the pool rather than handed out again.
  for (auto it = finished; it != playing.end(); ++it)
    if (*it) available.push_back(*it);
  playing.erase(finished, playing.end());
}

void AudioManager::PlaySFXClip(const pb::AudioClipPtr& clip, float delaySeconds) {
  if (!clip) {
    runtime().log().Warning("PlaySFXClip was given no clip");
    return;
  }
  auto& available = sourcesAvailable();
  // Sources destroyed since they were put in the pool can never play again.
  available.erase(std::remove_if(available.begin(), available.end(),
                                 [](const pb::Ref<pb::AudioSource>& s) { return !s; }),
                  available.end());
  if (available.empty()) return;
  pb::Ref<pb::AudioSource> source = available.front();
  available.erase(available.begin());
  source->clip = clip;
  if (delaySeconds > 0.0f)
    source->PlayDelayed(delaySeconds);
  else
    source->Play();
  playing.push_back(source);
}

void AudioManager::PlayRandomFrom(const std::vector<pb::AudioClipPtr>& clips, const char* listName) {
  if (clips.empty()) {
    runtime().log().Warning(std::string("AudioManager has no ") + listName + " to play");
    return;
  }
  int index = runtime().random().Range(0, static_cast<int>(clips.size()));
  PlaySFXClip(clips[static_cast<std::size_t>(index)]);
}

void AudioManager::PlayUIPopClip() { PlayRandomFrom(uiPops, "uiPops"); }

void AudioManager::PlayUIClickClip() { PlayRandomFrom(uiClicks, "uiClicks"); }

void AudioManager::SetLevelAndStore(const char* key, bool mute) {
  float level = mute ? kMutedDecibels : kOnDecibels;
  musicMixer->SetFloat(key, level);
  auto& preferences = runtime().preferences();
  preferences.SetFloat(key, level);
  // Written at once: the game has no orderly exit on a phone, and a setting lost on the next
  // start would read as the switch not working.
  preferences.Save();
}

void AudioManager::MuteSFX(bool mute) { SetLevelAndStore(kSFXVolume, mute); }

void AudioManager::MuteMusic(bool mute) { SetLevelAndStore(kMusicVolume, mute); }

void AudioManager::MuteMusicTemporarily(bool mute) {
  musicHeldSilent = mute;
  if (mute) {
    musicMixer->SetFloat(kMusicVolume, kMutedDecibels);
    return;
  }
  auto& preferences = runtime().preferences();
  if (preferences.HasKey(kMusicVolume) && preferences.GetFloat(kMusicVolume) == kOnDecibels)
    musicMixer->SetFloat(kMusicVolume, kOnDecibels);
}

void AudioManager::RestoreMusicLevel() {
  musicHeldSilent = false;
  auto& preferences = runtime().preferences();
  musicMixer->SetFloat(kMusicVolume, preferences.HasKey(kMusicVolume) ? preferences.GetFloat(kMusicVolume) : kOnDecibels);
}

pb::Routine AudioManager::MuteMusic(float mutePeriod) {
  // The mixer and the runtime outlive this manager; the routine belongs to the caller.
  pb::AudioMixer* mixer = musicMixer ? musicMixer : &runtime().GetService<pb::AudioMixer>();
  pb::Runtime& rt = runtime();
  mixer->SetFloat(kMusicVolume, kMutedDecibels);
  co_await pb::Seconds{mutePeriod};
  // Back to the player's switch as it stands now: music turned off stays off.
  const auto& preferences = rt.preferences();
  mixer->SetFloat(kMusicVolume, preferences.HasKey(kMusicVolume) ? preferences.GetFloat(kMusicVolume) : kOnDecibels);
}
