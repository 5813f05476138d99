#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/LowPassFilter.h"

namespace pb {

// One change to what the renderer plays. The game's thread makes these; the renderer that
// owns the voices applies them in order, on whatever thread mixes (the device's thread or
// the main thread for offline rendering). Which fields a type reads is noted per field.
struct VoiceCommand {
  enum class Type : std::uint8_t {
    Start, Stop, Pause, Resume, SetGain, SetPitch, SetLoop, SetGroup, Seek, SetGroupGain, SetCutoff
  };
  Type type = Type::Stop;
  std::uint64_t voice = 0;
  AudioClipPtr clip;                    // Start
  double position = 0.0;                // Start, Seek: in clip frames
  std::int64_t delayFrames = 0;         // Start: output frames of silence before it sounds
  float gain = 1.0f;                    // Start, SetGain, SetGroupGain: linear
  float pitch = 1.0f;                   // Start, SetPitch
  bool loop = false;                    // Start, SetLoop
  bool paused = false;                  // Start
  AudioGroup group = AudioGroup::SFX;   // Start, SetGroup, SetGroupGain
  float hertz = 22000.0f;               // SetCutoff
};

// The mixing engine: voices summed into their groups, group gains, master gain, the master
// low-pass and a soft clip, producing 48 kHz interleaved stereo floats. It owns no game
// state and is used by exactly one thread at a time.
class AudioRenderer {
 public:
  static constexpr int kSampleRate = 48000;
  // Stops, pauses and volume changes of a voice ramp over 5 ms instead of clicking.
  static constexpr int kFadeFrames = 240;
  // Group volumes and the cut-off glide over 10 ms.
  static constexpr int kParameterFrames = 480;
  // More voices than this at once are dropped (the game's pools stay far below it).
  static constexpr std::size_t kMaximumVoices = 256;

  AudioRenderer();

  // May move the clip out of `command`.
  void Apply(VoiceCommand& command);
  // Overwrites `frames` interleaved stereo frames of `out`.
  void Render(float* out, int frames);
  // Moves time on by `frames` as if rendered, without mixing (the null device).
  void Skip(std::int64_t frames);

  std::size_t voiceCount() const { return voices_.size(); }
  float groupGain(AudioGroup group) const { return groupGains_[static_cast<int>(group)].target; }
  // Clips of voices that ended, kept so that the last reference is dropped by the thread
  // that takes them rather than the mixing thread. Swap or clear it from the owner.
  std::vector<AudioClipPtr>& retiredClips() { return retired_; }

  static float SoftClip(float x);

 private:
  static constexpr int kChunkFrames = 64;

  // A value that moves linearly to its target over a set number of frames.
  struct Ramp {
    float current = 0.0f, target = 0.0f, step = 0.0f;
    std::int64_t remaining = 0;
    void Snap(float v) {
      current = target = v;
      remaining = 0;
    }
    void Set(float v, int frames);
    float Next() {
      if (remaining > 0) {
        current += step;
        if (--remaining == 0) current = target;
      }
      return current;
    }
    void Advance(std::int64_t frames);
  };

  struct Voice {
    std::uint64_t id = 0;
    AudioClipPtr clip;
    double position = 0.0;  // clip frames
    double step = 1.0;      // clip frames per output frame
    std::int64_t delay = 0;
    Ramp gain;
    float volume = 1.0f;  // the gain it has while playing
    bool loop = false;
    bool paused = false;
    bool stopping = false;
    bool finished = false;
    AudioGroup group = AudioGroup::SFX;
  };

  Voice* Find(std::uint64_t id);
  bool AnyVoiceIn(AudioGroup group) const;
  void Retarget(Voice& v);
  void MixVoice(Voice& v, float* bus, int frames);
  void RemoveFinished();
  void RenderChunk(float* out, int frames);
  static double StepFor(const AudioClip& clip, float pitch);

  std::vector<Voice> voices_;
  std::array<Ramp, kAudioGroupCount> groupGains_;
  Ramp cutoffLog2_;  // log2 of the cut-off in Hz, so glides sound even across octaves
  LowPassFilter filter_;
  std::array<std::array<float, 2 * kChunkFrames>, kAudioGroupCount> buses_{};
  std::vector<AudioClipPtr> retired_;
};

}  // namespace pb
