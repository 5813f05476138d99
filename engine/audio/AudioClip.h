#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class AudioClip;
// Clips are immutable once made, so one clip may be played by many sources at once and read
// by the audio device's thread while the game holds it.
using AudioClipPtr = std::shared_ptr<AudioClip>;

// What loading a clip gave: the clip, or a message a person can act on (file and reason).
struct AudioClipResult {
  AudioClipPtr clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

enum class WavSampleFormat { Pcm16, Float32 };

// A sound: interleaved PCM frames (1 or 2 channels) at its own sample rate. The mixer plays any
// rate, resampling on the fly; the synthesizer makes 48 kHz clips. Samples are kept in 16 bits
// with a scale of a power of two per clip (the smallest that holds its loudest sample, so
// samples up to 1 keep 15 bits or more and louder ones are not clipped): half the memory of
// floats, and the device plays 16 bits anyway. Whatever goes in is read back as that.
class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 48000;

  // 16-bit PCM or 32-bit float WAV, mono or stereo. Malformed, truncated or unsupported files
  // are refused with a message; non-finite float samples read as silence.
  static AudioClipResult FromWav(const std::string& path);
  static AudioClipResult FromWavBytes(const std::uint8_t* data, std::size_t size,
                                      const std::string& name);
  // `interleaved` holds frames × channels samples. Null when channels is not 1 or 2, the
  // rate is not positive or the sample count is not a whole number of frames. Non-finite
  // samples become 0, so one bad value can never poison the mixer's filter.
  static AudioClipPtr FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                  int sampleRate = kDefaultSampleRate);
  // Samples as the clip stores them: each one `scale` × its 16-bit value. Null as FromSamples,
  // and when the scale is not a positive power of two.
  static AudioClipPtr FromPcm16(std::string name, std::vector<std::int16_t> interleaved, float scale, int channels,
                                int sampleRate = kDefaultSampleRate);

  // Writes the clip as a WAV file; on failure returns false and sets `error`. Pcm16 clamps
  // samples to [-1, 1].
  bool SaveWav(const std::string& path, WavSampleFormat format, std::string& error) const;
  std::vector<std::uint8_t> EncodeWav(WavSampleFormat format) const;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return pcm_.size() / static_cast<std::size_t>(channels_); }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  // The samples as floats, a copy made on each call (for tools and tests, not the mixer).
  std::vector<float> samples() const;
  float Sample(std::size_t frame, int channel) const {
    return static_cast<float>(pcm_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)]) * scale_;
  }
  // What the mixer reads: interleaved 16-bit values, each worth `pcmScale()`.
  const std::vector<std::int16_t>& pcm() const { return pcm_; }
  float pcmScale() const { return scale_; }

  AudioClip(std::string name, std::vector<std::int16_t> interleaved, float scale, int channels, int sampleRate);

 private:
  std::string name_;
  std::vector<std::int16_t> pcm_;
  float scale_;
  int channels_;
  int sampleRate_;
};

}  // namespace pb
