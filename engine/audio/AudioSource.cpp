/*
 * Turns calls on a source into requests to the runtime's AudioMixer. The source remembers only the
 * voice of its own clip, in mainVoice_; one-shots are started without keeping an id, so Stop and
 * Pause reach them through mixer calls that take the source itself. Starting a sound requires the
 * mixer, while stopping, pausing and the queries do nothing or return a default if there is none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace pb {

void AudioSource::Awake() { runtime().GetService<AudioMixer>(); }

void AudioSource::OnEnable() {
  // Checking the clip here avoids the warning Play would log for a source without one.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (auto* mixer = runtime().FindService<AudioMixer>()) mixer->StopVoicesOf(*this);
  mainVoice_ = 0;
}

void AudioSource::Play() { StartMain(0.0f); }

void AudioSource::PlayDelayed(float delaySeconds) {
  StartMain(std::isfinite(delaySeconds) ? std::max(0.0f, delaySeconds) : 0.0f);
}

void AudioSource::StartMain(float delaySeconds) {
  auto& mixer = runtime().GetService<AudioMixer>();
  // Only the clip's own voice is cut, so one-shots play on. This comes before the clip check, so
  // playing with no clip still silences the old one.
  if (mainVoice_) mixer.StopVoice(mainVoice_);
  mainVoice_ = 0;
  if (!clip) {
    runtime().log().Warning("audio: " + name() + " has no clip to play");
    return;
  }
  mainVoice_ = mixer.StartVoice(*this, clip, delaySeconds, 1.0f, true);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    runtime().log().Warning("audio: " + name() + " was given no clip to play once");
    return;
  }
  float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
  runtime().GetService<AudioMixer>().StartVoice(*this, oneShot, 0.0f, scale, false);
}

void AudioSource::Stop() {
  if (auto* mixer = runtime().FindService<AudioMixer>()) mixer->StopVoicesOf(*this);
  mainVoice_ = 0;
}

void AudioSource::Pause() {
  if (auto* mixer = runtime().FindService<AudioMixer>()) mixer->PauseVoicesOf(*this, true);
}

void AudioSource::UnPause() {
  if (auto* mixer = runtime().FindService<AudioMixer>()) mixer->PauseVoicesOf(*this, false);
}

bool AudioSource::isPlaying() const {
  if (!mainVoice_) return false;
  auto* mixer = runtime().FindService<AudioMixer>();
  const auto* voice = mixer ? mixer->FindVoice(mainVoice_) : nullptr;
  // mainVoice_ is not cleared when a clip ends by itself, so a nonzero id alone proves nothing and
  // the voice is looked up each time.
  return voice && !voice->paused;
}

float AudioSource::time() const {
  if (!mainVoice_) return 0.0f;
  auto* mixer = runtime().FindService<AudioMixer>();
  const auto* voice = mixer ? mixer->FindVoice(mainVoice_) : nullptr;
  if (!voice) return 0.0f;
  return static_cast<float>(voice->position / voice->clip->sampleRate());
}

void AudioSource::SetTime(float seconds) {
  if (!mainVoice_ || !std::isfinite(seconds)) return;
  if (auto* mixer = runtime().FindService<AudioMixer>()) mixer->SeekVoice(mainVoice_, seconds);
}

// A volume of 0.8 with a scale of 0.5 gives 0.4; a non-finite volume counts as silence.
float AudioSource::EffectiveGain(float volumeScale) const {
  if (mute || !std::isfinite(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f) * volumeScale;
}

// The lower limit keeps playback moving forwards.
float AudioSource::ClampedPitch() const {
  return std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 4.0f) : 1.0f;
}

}  // namespace pb
