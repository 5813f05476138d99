#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace pb {

class AudioSource;
class SdlAudioDevice;

enum class AudioDeviceKind {
  Null,      // keeps time only: voices advance by game time, nothing is mixed
  Recorder,  // mixes exactly the game time of each frame into recording(), on the main thread
  Sdl,       // SDL's audio device; its thread mixes
};

struct AudioDeviceOptions {
  std::string driver;      // SDL driver name ("disk", "dummy", "pulseaudio"...); empty: SDL's choice
  std::string deviceName;  // empty: default output; with "disk": the file to write
  int bufferFrames = 1024; // per callback; about 21 ms at 48 kHz
};

// The runtime's audio mixer (runtime.GetService<AudioMixer>()): groups Master, Music and SFX,
// the exposed floats "MusicVolume" and "SFXVolume" (dB: 0 is unity, -80 or below is silence,
// at most +20 counts) and "CutoffFreq" (Hz, a low-pass on Master: 22000 open, 500 muffled).
//
// Threads: everything here runs on the game's thread. Which voices play, where they are and
// whether a source is playing is game state, advanced by game time at the start of each
// frame, so headless runs are deterministic. At the end of each frame the frame's changes go
// to the device as commands; the device only mixes them.
//
// Frame hooks: FrameStart (changes made between frames go out; the device's time, then the
// voices' time), EndOfFrame (sources' volume, pitch, loop and group changes become
// commands; the frame's commands go to the device).
class AudioMixer : public Service {
 public:
  static constexpr int kSampleRate = AudioRenderer::kSampleRate;
  // The most sounds at once; more are dropped with a warning.
  static constexpr std::size_t kMaximumVoices = 128;

  explicit AudioMixer(Runtime& runtime);
  ~AudioMixer() override;

  // False for an unknown name, and for a non-finite value (refused with a warning: it would
  // silence the mix for good). Changes glide over 10 ms while something is sounding.
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  // Back to its default (0 dB, 22000 Hz).
  bool ClearFloat(const std::string& name);

  // Opens the device; sounds already playing carry on on the new one. A failure to open SDL
  // audio logs one warning and leaves the null device; the result says whether `kind` opened.
  // Headless runtimes keep Null. Others open Sdl at the start of their second frame, once the
  // first has been drawn and shown (finding a sound server can take a tenth of a second, and
  // the first picture should not wait for it); until then they play on Null, so a sound started
  // in the first frame is heard from where it has got to. Opening a device first cancels that.
  bool OpenDevice(AudioDeviceKind kind, const AudioDeviceOptions& options = {});
  AudioDeviceKind deviceKind() const { return kind_; }
  // Frames the SDL device has mixed (0 for the others).
  std::int64_t deviceFramesMixed() const;

  // Mixes the next `seconds` of output on this thread with the same code as the devices
  // (after applying this frame's changes) and writes it to `out` as interleaved stereo at
  // 48 kHz. Runs the Null/Recorder renderer ahead of game time; false (and `out` empty) while
  // the SDL device is open, since its thread owns the voices. At most ten minutes at a time.
  bool RenderOffline(float seconds, std::vector<float>& out);
  // The Recorder device's output since it opened or was last cleared (interleaved stereo).
  const std::vector<float>& recording() const { return recording_; }
  void ClearRecording() { recording_.clear(); }
  // Recording stops growing past this, with one warning.
  float recordingLimitSeconds = 120.0f;

  // Sounds of the game that are playing or waiting out a delay (main clips and one-shots).
  std::size_t voiceCount() const;
  static float DecibelsToGain(float decibels);

 private:
  friend class AudioSource;

  struct Parameter {
    std::string name;
    float defaultValue;
    float value;
  };
  struct GameVoice {
    std::uint64_t id = 0;
    Ref<AudioSource> owner;
    AudioClipPtr clip;
    double delay = 0.0;     // game seconds before it sounds
    double position = 0.0;  // clip frames
    float volumeScale = 1.0f;
    bool main = false;      // the source's own clip (counts for isPlaying), not a one-shot
    bool paused = false;
    bool finished = false;
    // What the device was last told.
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioGroup group = AudioGroup::SFX;
  };

  // For AudioSource.
  std::uint64_t StartVoice(AudioSource& owner, const AudioClipPtr& clip, float delaySeconds,
                           float volumeScale, bool main);
  void StopVoice(std::uint64_t id);
  void StopVoicesOf(const AudioSource& owner);
  void PauseVoicesOf(const AudioSource& owner, bool paused);
  void SeekVoice(std::uint64_t id, float seconds);
  const GameVoice* FindVoice(std::uint64_t id) const;

  Parameter* FindParameter(const std::string& name);
  void ApplyParameter(const Parameter& p);
  // The device command that puts a parameter's value into effect.
  static VoiceCommand CommandFor(const Parameter& p);
  void AdvanceDevice(double seconds);
  void AdvanceVoices(double seconds);
  void SyncSources();
  void Flush();
  void ReplayStateInto(std::vector<VoiceCommand>& commands) const;
  void Push(VoiceCommand command) { pending_.push_back(std::move(command)); }
  void RemoveFinishedVoices();

  Runtime& runtime_;
  std::vector<Parameter> parameters_;
  std::vector<GameVoice> voices_;
  std::uint64_t nextVoiceId_ = 1;
  std::vector<VoiceCommand> pending_;  // this frame's changes, not yet sent
  AudioDeviceKind kind_ = AudioDeviceKind::Null;
  AudioRenderer renderer_;  // the main thread's renderer (Null, Recorder, RenderOffline)
  std::unique_ptr<SdlAudioDevice> device_;
  double deviceSeconds_ = 0.0;        // game time since the Null/Recorder device opened
  std::int64_t deviceFrames_ = 0;     // frames it has advanced in that time
  std::vector<float> recording_;
  bool warnedRecordingFull_ = false;
  bool warnedTooManyVoices_ = false;
  bool openSdlOnSecondFrame_ = false;
  int frameStartHook_ = 0;
  int endOfFrameHook_ = 0;
};

}  // namespace pb
