#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace pb {
class AudioMixer;
class AudioSource;
class Runtime;
class Toggle;
}  // namespace pb

// The single entry point for short sound effects and for the two switches the players
// control, music on/off and effects on/off; one per scene. Effects play on a fixed pool of
// sources so many can overlap without making sources at run time. Music itself is played by
// the scene's own sources; the manager only sets its level through the mixer.
//
// Stored preferences and mixer levels ("MusicVolume", "SFXVolume") are decibels: 0 is on,
// -80 is off. A switch that is on means muted. An absent preference counts as 0.
class AudioManager : public pb::Behaviour {
 public:
  static constexpr float kOnDecibels = 0.0f;
  static constexpr float kMutedDecibels = -80.0f;
  static constexpr float kOpenCutoffHertz = 22000.0f;
  // A scene always starts with the low-pass open; it glides there over this long.
  static constexpr float kCutoffOpenSeconds = 0.5f;

  // Interface pop and click sounds; one is picked at random per pop or click.
  std::vector<pb::AudioClipPtr> uiPops;
  std::vector<pb::AudioClipPtr> uiClicks;
  // The pool of effect sources: its size is the most effects that sound at once. After the
  // start step this same list is the list of free sources (taken from the front).
  std::vector<pb::Ref<pb::AudioSource>> sources;
  // The mixer with "MusicVolume", "SFXVolume" and "CutoffFreq". The runtime's mixer service
  // outlives every object, so a plain pointer is safe; left null, Awake takes the runtime's.
  pb::AudioMixer* musicMixer = nullptr;
  // The settings panel's switches; optional. Their value-changed events are wired by the scene
  // to MuteMusic(bool) and MuteSFX.
  pb::Ref<pb::Toggle> musicToggle;
  pb::Ref<pb::Toggle> sFXToggle;

  // The manager of the current scene, or null (also once that scene has unloaded).
  static AudioManager* Instance(pb::Runtime& runtime);

 protected:
  // Single-instance rule: a second manager destroys its own object.
  void Awake() override;
  // Restores both levels from the stored preferences and opens the low-pass.
  void Start() override;
  // Hands sources whose sound has finished back to the free list, oldest first.
  void Update() override;

 public:
  // Plays the clip once on the first free source, after `delaySeconds`; dropped silently
  // when every source of the pool is busy.
  void PlaySFXClip(const pb::AudioClipPtr& clip, float delaySeconds = 0.0f);
  void PlayUIPopClip();
  void PlayUIClickClip();
  // Sets the level and stores it (the switches' handlers).
  void MuteSFX(bool mute);
  void MuteMusic(bool mute);
  // Mixer only, never the stored value: mute silences the music; unmute opens it again only
  // when the stored music setting is on (0). Used while the intro video plays.
  void MuteMusicTemporarily(bool mute);
  // Silences the music for `mutePeriod` seconds, then gives it back the stored music setting
  // as it stands then (on when nothing is stored): music the player turned off stays off.
  // The caller runs it on its own behaviour; if that one goes first, the music stays silent
  // until the next scene's manager starts.
  pb::Routine MuteMusic(float mutePeriod);
  // Ends a temporary mute by the stored setting, an absent one counting as on (the intro's
  // end: unlike MuteMusicTemporarily(false), a first run gets its music).
  void RestoreMusicLevel();

  // Free sources, in the order they will be handed out (the pool list itself).
  std::vector<pb::Ref<pb::AudioSource>>& sourcesAvailable() { return sources; }
  // Sources handed out and not yet seen to have finished.
  const std::vector<pb::Ref<pb::AudioSource>>& sourcesPlaying() const { return playing; }

 private:
  // Applies the stored level of `key` to the mixer (0 when absent) and, when it is the muted
  // level, turns `toggle` on without firing its handler.
  void RestoreLevel(const char* key, const pb::Ref<pb::Toggle>& toggle);
  void SetLevelAndStore(const char* key, bool mute);
  void PlayRandomFrom(const std::vector<pb::AudioClipPtr>& clips, const char* listName);

  std::vector<pb::Ref<pb::AudioSource>> playing;
  // MuteMusicTemporarily(true) is in force: the start step's restore keeps the music silent.
  bool musicHeldSilent = false;
};
