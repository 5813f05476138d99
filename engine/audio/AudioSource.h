#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/core/Behaviour.h"

namespace pb {

// Plays clips into a group of the runtime's AudioMixer. Fields may be changed at any time;
// volume, pitch, mute, loop and group changes reach sounds already playing at the end of
// the frame.
//
// isPlaying reflects the source's own clip: true from Play or PlayDelayed (the delay
// included) until the clip ends (never, while looping), Stop or Pause. One-shots overlap
// freely and never count for it. Both advance with game time, at the start of each frame.
class AudioSource : public Behaviour {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed, kept within 0.01..4
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` each time the source is enabled
  bool mute = false;
  AudioGroup outputGroup = AudioGroup::SFX;

 protected:
  void Awake() override;
  void OnEnable() override;
  // Disabling or destroying a source stops everything it plays.
  void OnDisable() override;
  void OnDestroy() override;

 public:
  // Restarts `clip` from the beginning (a clip already playing is cut off). Without a clip
  // it logs a warning and does nothing.
  void Play();
  // As Play, sounding after `delaySeconds` of game time; isPlaying is true from now.
  void PlayDelayed(float delaySeconds);
  // Plays `oneShot` once at volume × volumeScale (0..1) over whatever else plays.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // Stops the clip and the one-shots.
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const;
  // Playback position of the clip in seconds (0 while waiting out a delay or stopped).
  float time() const;
  // Moves the playing clip to `seconds` (clamped to its length).
  void SetTime(float seconds);

  // The gain the mixer gives this source's sounds (mute and volume applied).
  float EffectiveGain(float volumeScale) const;
  float ClampedPitch() const;

 private:
  void StartMain(float delaySeconds);
  std::uint64_t mainVoice_ = 0;  // the mixer's id of the clip's voice; 0: none
};

}  // namespace pb
