/*
 * Keeps a sound as 16-bit samples with one scale factor, and converts it from floats, PCM or WAV
 * and back to WAV. FromWav loads a file and passes it to FromWavBytes, which checks the chunks and
 * hands the samples to FromPcm16 or FromSamples. Those two check channels, rate and whole frames
 * before they make a clip. Reading goes the other way: samples() and EncodeWav multiply by the
 * scale, and SaveWav writes the encoded bytes through a temporary file.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace pb {

namespace {

// Larger files are refused before reading: no game sound is anywhere near this, and a
// bogus path (a device, a huge file) must not take all memory.
constexpr std::uint64_t kMaximumWavBytes = 256ull * 1024 * 1024;
// These limits apply to WAV input only; the other factories accept any positive rate.
constexpr int kMinimumSampleRate = 8000;
constexpr int kMaximumSampleRate = 192000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Putting the value together byte by byte gives the same result on any host byte order and needs
// no alignment.
std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t ReadU32(const std::uint8_t* p) {
  // The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit a
  // signed int.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Writes little-endian fields into a buffer sized up front.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void U16(std::uint16_t v) {
    out_[at_++] = static_cast<std::uint8_t>(v & 0xFF);
    out_[at_++] = static_cast<std::uint8_t>(v >> 8);
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void Tag(const char* tag) {
    for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<std::uint8_t>(tag[i]);
  }

 private:
  std::vector<std::uint8_t>& out_;
  // Nothing checks this position against the buffer, so the caller must size the buffer for every
  // field it writes.
  std::size_t at_ = 0;
};

// Unprintable bytes become '?', so a damaged chunk id cannot put control characters into an error
// message.
std::string Printable(const std::uint8_t* id) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += (id[i] >= 32 && id[i] < 127) ? static_cast<char>(id[i]) : '?';
  return s;
}

AudioClipResult Fail(const std::string& name, const std::string& reason) {
  return {nullptr, name + ": " + reason};
}

}  // namespace

// Checks nothing; the factories must have validated the arguments.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> interleaved, float scale, int channels, int sampleRate)
    : name_(std::move(name)), pcm_(std::move(interleaved)), scale_(scale), channels_(channels), sampleRate_(sampleRate) {}

// Returns null for a bad channel count, a bad rate or an incomplete last frame. Samples that are
// not finite become silence, so they cannot spoil the peak. Empty input gives an empty clip.
AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                    int sampleRate) {
  if (channels != 1 && channels != 2) return nullptr;
  if (sampleRate <= 0) return nullptr;
  if (interleaved.size() % static_cast<std::size_t>(channels) != 0) return nullptr;
  float peak = 0.0f;
  for (float& s : interleaved) {
    if (!std::isfinite(s)) s = 0.0f;
    peak = std::max(peak, std::fabs(s));
  }
  // The smallest power of two above the peak, so that the peak maps below 32,768 steps and
  // sample values that are short binary fractions (0.5, -0.25) come back exactly.
  int exponent = 0;
  // A peak of 0.8 has exponent 0, so the scale is 2^-15 and 0.8 is stored as 26214. A peak of 1.0
  // is 0.5 * 2^1, so the scale is 2^-14 and 1.0 is stored as 16384. A quiet peak of 0.1 has
  // exponent -3 and scale 2^-18, and again reaches 26214, so quiet clips keep their precision. The
  // floor of -126 keeps the scale a normal float.
  std::frexp(peak, &exponent);
  const float scale = std::ldexp(1.0f, std::max(exponent - 15, -126));
  std::vector<std::int16_t> pcm(interleaved.size());
  // A peak just under a power of two can round up to 32768, which does not fit 16 bits; the clamp
  // brings it to 32767.
  for (std::size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::clamp(std::lrint(interleaved[i] / scale), -32767l, 32767l));
  interleaved = {};
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm), scale, channels, sampleRate);
}

AudioClipPtr AudioClip::FromPcm16(std::string name, std::vector<std::int16_t> interleaved, float scale, int channels,
                                  int sampleRate) {
  if (channels != 1 && channels != 2) return nullptr;
  if (sampleRate <= 0) return nullptr;
  if (interleaved.size() % static_cast<std::size_t>(channels) != 0) return nullptr;
  int exponent = 0;
  // frexp returns exactly 0.5 only for a power of two, so 1/32768 passes and 0.3, which gives 0.6,
  // is refused. FromSamples produces such scales too, so every clip made by the factories has one.
  if (!std::isfinite(scale) || scale <= 0.0f || std::frexp(scale, &exponent) != 0.5f) return nullptr;
  return std::make_shared<AudioClip>(std::move(name), std::move(interleaved), scale, channels, sampleRate);
}

// Builds a new vector on each call, so keep the result rather than calling this in a loop.
std::vector<float> AudioClip::samples() const {
  std::vector<float> out(pcm_.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(pcm_[i]) * scale_;
  return out;
}

AudioClipResult AudioClip::FromWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot open the file");
  in.seekg(0, std::ios::end);
  std::streamoff end = in.tellg();
  // A source that cannot seek reports -1 here.
  if (end < 0) return Fail(path, "cannot read the file");
  if (static_cast<std::uint64_t>(end) > kMaximumWavBytes)
    return Fail(path, "file is too large for a sound (" + std::to_string(end) + " bytes)");
  in.seekg(0, std::ios::beg);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end));
  // An empty file skips the read and is then refused by FromWavBytes for its missing header.
  if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), end))
    return Fail(path, "cannot read the file");
  return FromWavBytes(bytes.data(), bytes.size(), path);
}

AudioClipResult AudioClip::FromWavBytes(const std::uint8_t* data, std::size_t size,
                                        const std::string& name) {
  // The size field at offset 4 is ignored; the walk below relies on the real byte count instead.
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return Fail(name, "not a WAV file (no RIFF/WAVE header)");

  const std::uint8_t* fmt = nullptr;
  std::uint32_t fmtSize = 0;
  const std::uint8_t* body = nullptr;
  std::uint64_t bodySize = 0;
  // Chunk sizes come from the file and are never trusted: every one is checked against the
  // bytes that are really there, in 64-bit arithmetic so a size near 4 GiB cannot wrap.
  std::uint64_t pos = 12;
  // Needs room for a whole chunk header, so up to seven stray bytes at the end are ignored.
  while (pos + 8 <= size) {
    const std::uint8_t* id = data + pos;
    std::uint64_t chunkSize = ReadU32(data + pos + 4);
    std::uint64_t start = pos + 8;
    std::uint64_t available = size - start;
    bool isData = std::memcmp(id, "data", 4) == 0;
    bool isFmt = std::memcmp(id, "fmt ", 4) == 0;
    if (chunkSize > available) {
      if (isData)
        return Fail(name, "data chunk is truncated (header says " + std::to_string(chunkSize) +
                              " bytes, the file holds " + std::to_string(available) + ")");
      // Until both chunks are found, an overlong chunk of any kind is fatal, because the walk
      // cannot get past it to the rest.
      if (isFmt || !body || !fmt)
        return Fail(name, "chunk '" + Printable(id) + "' runs past the end of the file");
      break;  // trailing metadata cut short after the sound itself: the sound is whole
    }
    // The first 'fmt ' and the first 'data' chunk count; later ones are skipped.
    if (isFmt && !fmt) {
      fmt = data + start;
      fmtSize = static_cast<std::uint32_t>(chunkSize);
    } else if (isData && !body) {
      body = data + start;
      bodySize = chunkSize;
    }
    // A chunk of 5 bytes with its header at 12 starts at 20, so the next header is at 20 + 5 + 1 =
    // 26.
    pos = start + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  if (!fmt) return Fail(name, "no 'fmt ' chunk");
  // The fields read below end at byte 16.
  if (fmtSize < 16) return Fail(name, "'fmt ' chunk is too short (" + std::to_string(fmtSize) + " bytes)");
  if (!body) return Fail(name, "no 'data' chunk");

  std::uint16_t formatTag = ReadU16(fmt);
  int channels = ReadU16(fmt + 2);
  std::uint32_t sampleRate = ReadU32(fmt + 4);
  std::uint16_t blockAlign = ReadU16(fmt + 12);
  int bits = ReadU16(fmt + 14);
  // The extensible form keeps the real format in its sub-format field, so the tag is replaced
  // before the format is checked.
  if (formatTag == kFormatExtensible) {
    if (fmtSize < 40) return Fail(name, "extensible 'fmt ' chunk is too short");
    formatTag = ReadU16(fmt + 24);  // the first two bytes of the sub-format GUID
  }
  bool pcm16 = formatTag == kFormatPcm && bits == 16;
  bool float32 = formatTag == kFormatFloat && bits == 32;
  if (!pcm16 && !float32)
    return Fail(name, "unsupported sample format (format " + std::to_string(formatTag) + ", " +
                          std::to_string(bits) + " bits); use 16-bit PCM or 32-bit float");
  if (channels != 1 && channels != 2)
    return Fail(name, "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)");
  if (sampleRate < kMinimumSampleRate || sampleRate > kMaximumSampleRate)
    return Fail(name, "unsupported sample rate " + std::to_string(sampleRate) + " Hz");
  int bytesPerSample = bits / 8;
  // After this check blockAlign is 2, 4 or 8, so the division below cannot be by zero.
  if (blockAlign != channels * bytesPerSample)
    return Fail(name, "block size " + std::to_string(blockAlign) + " does not match " +
                          std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");

  // A trailing partial frame (a writer that stopped mid-frame) is dropped, not read past.
  std::size_t frames = static_cast<std::size_t>(bodySize / blockAlign);
  // Ten bytes of 16-bit stereo have a block size of 4, which gives 2 frames and 4 samples; the
  // last two bytes are left out.
  const std::size_t count = frames * static_cast<std::size_t>(channels);
  // The clip's name is the file name without folder and last extension: "sfx/door.open.wav"
  // becomes "door.open". A name whose only dot comes first, such as ".wav", is kept whole.
  std::string clipName = name;
  auto slash = clipName.find_last_of('/');
  if (slash != std::string::npos) clipName = clipName.substr(slash + 1);
  auto dot = clipName.find_last_of('.');
  if (dot != std::string::npos && dot > 0) clipName = clipName.substr(0, dot);
  if (pcm16) {
    // Kept as they are, each a 32,768th.
    std::vector<std::int16_t> pcm(count);
    for (std::size_t i = 0; i < count; ++i) pcm[i] = static_cast<std::int16_t>(ReadU16(body + 2 * i));
    return {FromPcm16(clipName, std::move(pcm), 1.0f / 32768.0f, channels, static_cast<int>(sampleRate)), {}};
  }
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t bitsValue = ReadU32(body + 4 * i);
    // memcpy takes over the bit pattern without breaking the aliasing rules. Values that are not
    // finite are silenced later in FromSamples.
    std::memcpy(&samples[i], &bitsValue, sizeof(float));
  }
  return {FromSamples(clipName, std::move(samples), channels, static_cast<int>(sampleRate)), {}};
}

// The header takes 44 bytes, and the RIFF size leaves out the first 8 of them. One 16-bit stereo
// frame has 4 data bytes, so the output is 48 bytes and the RIFF size 40. Sizes are narrowed to 32
// bits here; SaveWav checks the length first, and a direct caller must do the same.
std::vector<std::uint8_t> AudioClip::EncodeWav(WavSampleFormat format) const {
  bool pcm = format == WavSampleFormat::Pcm16;
  std::uint16_t bytesPerSample = pcm ? 2 : 4;
  std::uint64_t dataBytes = static_cast<std::uint64_t>(pcm_.size()) * bytesPerSample;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(44 + dataBytes));
  ByteWriter w(out);
  w.Tag("RIFF");
  w.U32(static_cast<std::uint32_t>(36 + dataBytes));
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(pcm ? kFormatPcm : kFormatFloat);
  w.U16(static_cast<std::uint16_t>(channels_));
  w.U32(static_cast<std::uint32_t>(sampleRate_));
  w.U32(static_cast<std::uint32_t>(sampleRate_ * channels_ * bytesPerSample));
  w.U16(static_cast<std::uint16_t>(channels_ * bytesPerSample));
  w.U16(static_cast<std::uint16_t>(bytesPerSample * 8));
  w.Tag("data");
  w.U32(static_cast<std::uint32_t>(dataBytes));
  for (std::int16_t value : pcm_) {
    const float s = static_cast<float>(value) * scale_;
    if (pcm) {
      // 16-bit output cuts samples beyond full scale to -1 or 1, while float output keeps them.
      float clamped = std::clamp(s, -1.0f, 1.0f);
      long v = std::lround(clamped * 32767.0f);
      w.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    } else {
      std::uint32_t bitsValue;
      std::memcpy(&bitsValue, &s, sizeof bitsValue);
      w.U32(bitsValue);
    }
  }
  return out;
}

bool AudioClip::SaveWav(const std::string& path, WavSampleFormat format, std::string& error) const {
  std::uint64_t dataBytes = static_cast<std::uint64_t>(pcm_.size()) *
                            (format == WavSampleFormat::Pcm16 ? 2u : 4u);
  // The RIFF size field holds 36 + dataBytes and must fit 32 bits. The test runs before EncodeWav
  // allocates anything.
  if (dataBytes > 0xFFFFFFFFull - 36) {
    error = path + ": clip is too long for a WAV file";
    return false;
  }
  std::vector<std::uint8_t> bytes = EncodeWav(format);
  // Written beside the target and renamed over it, so a failed write never leaves half a file.
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = path + ": cannot create the file";
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, because closing flushes the last bytes and can itself fail.
    if (!out) {
      std::remove(temporary.c_str());
      error = path + ": cannot write the file";
      return false;
    }
  }
  // If this fails the temporary file is removed, and the caller gets the reason in error.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    error = path + ": cannot replace the file";
    return false;
  }
  // Clears a message left from an earlier call, so error is empty after success.
  error.clear();
  return true;
}

}  // namespace pb
