/*
 * Checks that clips survive a trip through WAV bytes, that the reader refuses damaged input with a
 * reason, and that clips built from samples keep their values. Most inputs start as a generated
 * sine, encoded in memory by the clip's own writer and then patched or rearranged before
 * FromWavBytes reads them. The patches rely on that writer's 44-byte header, so a change to its
 * layout breaks them even when the reader is right. A load result tests true when it holds a clip;
 * otherwise its error text names the file and the cause.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace pb {
namespace {

// The length of 0.01 s keeps the encoded bytes few, which matters where a test decodes them again
// for each possible cut.
std::vector<std::uint8_t> ValidWav(WavSampleFormat format = WavSampleFormat::Pcm16, int channels = 1) {
  return audiotest::Sine(440.0f, 0.01f, 0.5f, channels)->EncodeWav(format);
}

// Stores v low byte first, as RIFF fields are, whatever the host's byte order. There is no bounds
// check: the four bytes from `at` must already exist.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Low byte first as well: 0xFFFE is stored as FE FF.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The round-trip test rebuilds this prefix by hand to check the loaded clip's name, so the two
// must change together.
std::filesystem::path TempPath(const std::string& leaf) {
  return std::filesystem::temp_directory_path() /
         ("pb_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + leaf);
}

// The tolerance is the largest error allowed on any one sample. 1/16000 is just over two 16-bit
// steps of 1/32768; the float cases use 0 and so demand the exact values back.
struct RoundTripCase {
  const char* label;
  WavSampleFormat format;
  int channels;
  int sampleRate;
  float tolerance;  // 16-bit quantization
};

TEST(AudioClipWav, SavedClipLoadsBackWithSameShapeAndSamples) {
  const RoundTripCase cases[] = {
      {"pcm16 mono", WavSampleFormat::Pcm16, 1, 48000, 1.0f / 16000.0f},
      {"pcm16 stereo 44.1k", WavSampleFormat::Pcm16, 2, 44100, 1.0f / 16000.0f},
      {"float mono", WavSampleFormat::Float32, 1, 48000, 0.0f},
      {"float stereo 22.05k", WavSampleFormat::Float32, 2, 22050, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto clip = audiotest::Sine(1000.0f, 0.25f, 0.8f, c.channels, c.sampleRate);
    auto path = TempPath("roundtrip.wav");
    std::string error;
    ASSERT_TRUE(clip->SaveWav(path.string(), c.format, error)) << error;
    auto loaded = AudioClip::FromWav(path.string());
    // Removed before the load is asserted, so that a failed load leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.clip->channels(), c.channels);
    EXPECT_EQ(loaded.clip->sampleRate(), c.sampleRate);
    // Fatal on a mismatch, because the loop below indexes both sample lists by the original's
    // size.
    ASSERT_EQ(loaded.clip->frames(), clip->frames());
    // The slack covers lengths that are not whole frames: 0.25 s at 22050 Hz is 5512.5 frames, and
    // half a frame is about 0.00002 s.
    EXPECT_NEAR(loaded.clip->length(), 0.25f, 1e-4f);
    float worst = 0.0f;
    const std::vector<float> original = clip->samples(), back = loaded.clip->samples();
    for (std::size_t i = 0; i < original.size(); ++i) worst = std::max(worst, std::fabs(back[i] - original[i]));
    EXPECT_LE(worst, c.tolerance);
    // A loaded clip is named after its file, without the directory or the .wav ending.
    EXPECT_EQ(loaded.clip->name(), "pb_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_roundtrip");
  }
}

// The clip itself can hold values beyond 1, so the clamp has to happen while encoding. Without it
// 1.5 would become 49152, which wraps in 16 bits to -16384 and plays as -0.5. The tolerance allows
// for the largest positive 16-bit value lying one step below 1.
TEST(AudioClipWav, Pcm16ClampsOutOfRangeSamplesInsteadOfWrapping) {
  auto clip = AudioClip::FromSamples("loud", {1.5f, -1.5f, 0.25f}, 1);
  auto bytes = clip->EncodeWav(WavSampleFormat::Pcm16);
  auto back = AudioClip::FromWavBytes(bytes.data(), bytes.size(), "loud.wav");
  ASSERT_TRUE(back) << back.error;
  EXPECT_NEAR(back.clip->samples()[0], 1.0f, 1e-3f);
  EXPECT_NEAR(back.clip->samples()[1], -1.0f, 1e-3f);
  EXPECT_NEAR(back.clip->samples()[2], 0.25f, 1e-3f);
}

// One way to spoil a valid file: `damage` edits the bytes in place, and `reason` must appear in
// the resulting error.
struct MalformedCase {
  const char* label;
  std::function<void(std::vector<std::uint8_t>&)> damage;
  const char* reason;  // part of the message
};

TEST(AudioClipWav, MalformedFilesAreRefusedWithAReason) {
  // Byte offsets of the 44-byte header our writer produces.
  constexpr std::size_t kFmtSize = 16, kFormat = 20, kChannels = 22, kRate = 24, kAlign = 32, kBits = 34,
                        kDataSize = 40;
  // Each entry spoils one thing and leaves the rest valid, so the expected reason comes from the
  // check it is aimed at. The oversized lengths sit near the 32-bit limit on purpose: 44 +
  // 0xFFFFFFF0 would wrap round to 28 in 32-bit arithmetic and look as if it fitted.
  const MalformedCase cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "not a WAV file"},
      {"not riff", [](auto& b) { std::memcpy(b.data(), "RIFX", 4); }, "not a WAV file"},
      {"not wave", [](auto& b) { std::memcpy(b.data() + 8, "AVI ", 4); }, "not a WAV file"},
      {"header only", [](auto& b) { b.resize(12); }, "no 'fmt ' chunk"},
      {"data size past the end", [=](auto& b) { Put32(b, kDataSize, 0xFFFFFFF0u); }, "data chunk is truncated"},
      {"cut mid data", [](auto& b) { b.resize(b.size() - 7); }, "data chunk is truncated"},
      {"fmt size past the end", [=](auto& b) { Put32(b, kFmtSize, 0xFFFFFFFFu); }, "runs past the end"},
      {"fmt too short", [=](auto& b) {
         // An 8-byte fmt chunk followed by 8 bytes of filler, then the data chunk as before.
         Put32(b, kFmtSize, 8);
         // The fmt payload starts at byte 20, so with a size of 8 the next chunk header is read at
         // byte 28. This gives it a name there.
         std::memcpy(b.data() + 28, "junk", 4);
         // A size of zero ends the filler chunk at byte 36, exactly where the data chunk begins,
         // so the short fmt chunk is the only thing wrong.
         Put32(b, 32, 0);
       }, "too short"},
      {"no data chunk", [](auto& b) { std::memcpy(b.data() + 36, "list", 4); }, "no 'data' chunk"},
      {"24-bit pcm", [=](auto& b) { Put16(b, kBits, 24); }, "unsupported sample format"},
      {"a-law", [=](auto& b) { Put16(b, kFormat, 6); }, "unsupported sample format"},
      {"six channels", [=](auto& b) { Put16(b, kChannels, 6); }, "unsupported channel count 6"},
      {"zero channels", [=](auto& b) { Put16(b, kChannels, 0); }, "unsupported channel count 0"},
      {"zero rate", [=](auto& b) { Put32(b, kRate, 0); }, "unsupported sample rate"},
      {"absurd rate", [=](auto& b) { Put32(b, kRate, 0xFFFFFFFFu); }, "unsupported sample rate"},
      {"block size mismatch", [=](auto& b) { Put16(b, kAlign, 7); }, "block size"},
      {"short extensible fmt", [=](auto& b) { Put16(b, kFormat, 0xFFFE); }, "extensible"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto bytes = ValidWav();
    c.damage(bytes);
    auto result = AudioClip::FromWavBytes(bytes.data(), bytes.size(), "sounds/pop.wav");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("sounds/pop.wav: "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
  }
}

TEST(AudioClipWav, EveryTruncationOfAValidFileIsRefusedOrReadWithinBounds) {
  // Cutting a file at any byte must never read past what is there (run under the sanitizer
  // build this catches any out-of-bounds read). Only the whole file, or the file minus an
  // odd trailing byte, may load.
  for (auto format : {WavSampleFormat::Pcm16, WavSampleFormat::Float32}) {
    auto bytes = ValidWav(format, 2);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      // Copied into a vector of exactly n bytes rather than passing a smaller length for the full
      // buffer; otherwise an overread would land in valid memory and go unnoticed. At n = 0 the
      // data pointer may be null.
      std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      auto result = AudioClip::FromWavBytes(cut.data(), cut.size(), "cut.wav");
      EXPECT_FALSE(result) << "loaded a file cut to " << n << " of " << bytes.size() << " bytes";
      EXPECT_FALSE(result.error.empty());
    }
  }
}

TEST(AudioClipWav, ReadsTheLayoutsRealWritersProduce) {
  auto clip = audiotest::Sine(440.0f, 0.01f, 0.5f, 1);
  auto base = clip->EncodeWav(WavSampleFormat::Pcm16);
  // Bytes 12 to 35 are the whole fmt chunk, an 8-byte header and 16 bytes of payload; the data
  // chunk with its own header follows.
  std::vector<std::uint8_t> fmt(base.begin() + 12, base.begin() + 36);
  std::vector<std::uint8_t> data(base.begin() + 36, base.end());

  auto assemble = [](std::initializer_list<std::vector<std::uint8_t>> chunks) {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (auto& c : chunks) out.insert(out.end(), c.begin(), c.end());
    // The RIFF size counts what follows its own field, hence the total less 8. It can be filled in
    // only once the chunks are joined.
    Put32(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    return out;
  };
  // An odd-sized metadata chunk is padded to an even size before the next chunk.
  std::vector<std::uint8_t> odd = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // WAVE_FORMAT_EXTENSIBLE with the PCM sub-format.
  std::vector<std::uint8_t> extensible = {'f', 'm', 't', ' ', 40, 0, 0, 0};
  // Skips the original chunk header, since the new one declares 40 bytes: the 16 copied here and
  // the 24 appended below.
  extensible.insert(extensible.end(), fmt.begin() + 8, fmt.end());
  Put16(extensible, 8, 0xFFFE);
  extensible.insert(extensible.end(), {22, 0, 16, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 16, 0,
                                       0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
  // Metadata after the sound that was cut short: the sound itself is whole.
  std::vector<std::uint8_t> cutTail = {'I', 'D', '3', ' ', 100, 0, 0, 0, 1, 2};

  // The chunk order and the extra chunks vary while the sound stays the same, so each layout must
  // decode to the original clip.
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"metadata before fmt, odd size", assemble({odd, fmt, data})},
      {"data before fmt", assemble({data, fmt})},
      {"extensible", assemble({extensible, data})},
      {"trailing metadata cut short", assemble({fmt, data, cutTail})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto result = AudioClip::FromWavBytes(c.bytes.data(), c.bytes.size(), "x.wav");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.clip->frames(), clip->frames());
    // Catches a reader that finds the right length but starts at the wrong byte.
    EXPECT_NEAR(result.clip->samples()[5], clip->samples()[5], 1e-4f);
  }
}

TEST(AudioClipWav, NonFiniteFloatSamplesReadAsSilence) {
  auto clip = AudioClip::FromSamples("ok", {0.5f, 0.5f, 0.5f}, 1);
  auto bytes = clip->EncodeWav(WavSampleFormat::Float32);
  float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Sample data begins at byte 44 with 4 bytes a sample, so this and the next line replace the
  // first two samples. The third must still come back as exactly 0.5: a bad neighbour may not
  // upset the scale the clip is stored at.
  std::memcpy(bytes.data() + 44, &nan, 4);
  std::memcpy(bytes.data() + 48, &inf, 4);
  auto result = AudioClip::FromWavBytes(bytes.data(), bytes.size(), "bad.wav");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->samples(), (std::vector<float>{0.0f, 0.0f, 0.5f}));
}

TEST(AudioClipWav, MissingFileAndUnwritablePathReportTheirPath) {
  auto missing = AudioClip::FromWav("/nonexistent/dir/none.wav");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("/nonexistent/dir/none.wav: cannot open"), std::string::npos) << missing.error;

  std::string error;
  // The directory is absent, so the save fails whatever rights the user running the test has.
  EXPECT_FALSE(audiotest::Sine(440, 0.01f)->SaveWav("/nonexistent/dir/out.wav", WavSampleFormat::Pcm16, error));
  EXPECT_NE(error.find("/nonexistent/dir/out.wav"), std::string::npos) << error;
}

TEST(AudioClip, FromSamplesRefusesShapesItCannotPlay) {
  EXPECT_EQ(AudioClip::FromSamples("x", {0, 0, 0}, 2), nullptr);  // not whole frames
  EXPECT_EQ(AudioClip::FromSamples("x", {0, 0}, 3), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("x", {0, 0}, 1, 0), nullptr);
  // One stereo frame. The NaN does not cause a refusal; it is stored as 0.
  auto ok = AudioClip::FromSamples("x", {0, std::numeric_limits<float>::quiet_NaN()}, 2, 24000);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->frames(), 1u);
  EXPECT_EQ(ok->Sample(0, 1), 0.0f);
  EXPECT_FLOAT_EQ(ok->length(), 1.0f / 24000.0f);
  EXPECT_EQ(AudioClip::FromPcm16("x", {1, 2}, 0.3f, 1), nullptr);  // the scale is not a power of two
  EXPECT_EQ(AudioClip::FromPcm16("x", {1, 2}, 0.0f, 1), nullptr);
}

// Clips hold 16 bits a sample at a scale fitted to their loudest one: what goes in comes
// back within half a step of that scale, never clipped, and short binary fractions exactly.
TEST(AudioClip, SamplesKeepTheirValuesIn16Bits) {
  struct Case {
    const char* label;
    std::vector<float> in;
    float tolerance;
  };
  // Exact full scale is a corner case: at a step of 1/32768, 1.0 would need 32768, one more than
  // 16 bits can hold, so a coarser step is required. The quiet case allows an error of about
  // 0.0000003, far below that same step, so it passes only if the scale shrinks with the clip.
  const Case cases[] = {
      {"binary fractions", {0.5f, -0.25f, 0.125f, 0.0f}, 0.0f},
      {"full scale", {1.0f, -1.0f, 0.75f}, 0.0f},
      {"louder than full scale", {3.0f, -2.5f, 0.001f}, 4.0f / 32768.0f},
      {"quiet", {0.01f, -0.003f, 0.0001f}, 0.02f / 65536.0f},
      {"near the next power", {0.99999f, -0.3f}, 1.0f / 32768.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto clip = AudioClip::FromSamples("x", c.in, 1);
    ASSERT_NE(clip, nullptr);
    const std::vector<float> out = clip->samples();
    ASSERT_EQ(out.size(), c.in.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.in[i], c.tolerance) << i;
    // The 16-bit values and their scale together describe a clip fully: rebuilding from the pair
    // must give identical floats, with no second rounding.
    auto again = AudioClip::FromPcm16("y", clip->pcm(), clip->pcmScale(), 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->samples(), out);
  }
}

}  // namespace
}  // namespace pb
