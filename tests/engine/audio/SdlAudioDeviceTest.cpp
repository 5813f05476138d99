#include <gtest/gtest.h>

#include "tests/support/SkipUnlessCi.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/engine/audio/AudioTestSupport.h"

namespace pb {
namespace {

using audiotest::AudioFixture;
using audiotest::Sine;

using SdlAudioDeviceTest = AudioFixture;

// SDL's "disk" driver writes what the device thread really mixed to a file, in the format we
// asked for (float32 stereo, 48 kHz).
TEST_F(SdlAudioDeviceTest, DiskDriverRecordsWhatTheDeviceThreadMixed) {
  auto path = std::filesystem::temp_directory_path() /
              ("pb_audio_disk_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".raw");
  AudioDeviceOptions options;
  options.driver = "disk";
  options.deviceName = path.string();
  options.bufferFrames = 512;
  if (!mixer().OpenDevice(AudioDeviceKind::Sdl, options))
    PB_SKIP_UNLESS_CI("SDL audio cannot start here: " << h.log().back().message);
  ASSERT_EQ(mixer().deviceKind(), AudioDeviceKind::Sdl);
  std::vector<float> unused;
  EXPECT_FALSE(mixer().RenderOffline(0.1f, unused)) << "the device thread owns the voices";

  auto& music = Speaker("theme", Sine(1000.0f, 1.0f, 0.5f), AudioGroup::Music, true);
  auto& muted = Speaker("muted", Sine(3000.0f, 1.0f, 0.5f), AudioGroup::SFX, true);
  mixer().SetFloat("SFXVolume", -80.0f);
  music.Play();
  muted.Play();
  // The disk driver paces itself like a sound card: wait (in real time) for 0.3 s of output.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (mixer().deviceFramesMixed() < 48000 * 3 / 10 && std::chrono::steady_clock::now() < deadline) {
    h.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GE(mixer().deviceFramesMixed(), 48000 * 3 / 10) << "the device thread did not run";
  ASSERT_TRUE(mixer().OpenDevice(AudioDeviceKind::Null));  // closes the file

  std::ifstream in(path, std::ios::binary);
  std::vector<float> out((std::filesystem::file_size(path)) / sizeof(float));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
  in.close();
  std::filesystem::remove(path);
  ASSERT_GE(out.size() / 2, 48000u * 3 / 10);

  // Find where the tone starts (the first callbacks may run before the commands arrive),
  // then look at the next 0.2 s.
  float start = audiotest::FirstSound(out);
  ASSERT_GE(start, 0.0f) << "the device wrote only silence";
  float end = std::min(start + 0.2f, static_cast<float>(out.size() / 2) / 48000.0f);
  ASSERT_GT(end - start, 0.1f);
  std::vector<float> left;
  for (auto i = static_cast<std::size_t>((start + 0.02f) * 48000); i < static_cast<std::size_t>(end * 48000); ++i)
    left.push_back(out[2 * i]);
  EXPECT_NEAR(audiotest::ToneAmplitude(left, 1000.0f), 0.5f, 0.03f);
  EXPECT_LT(audiotest::ToneAmplitude(left, 3000.0f), 0.01f) << "muted effects were heard";
}

TEST_F(SdlAudioDeviceTest, UnusableDriverFallsBackToTheNullDeviceWithOneWarning) {
  AudioDeviceOptions options;
  options.driver = "no-such-driver";
  auto& s = Speaker("theme", Sine(440.0f, 0.5f));
  s.Play();
  std::size_t warningsBefore = 0;
  for (const auto& line : h.log()) warningsBefore += line.level == LogLevel::Warning;
  EXPECT_FALSE(mixer().OpenDevice(AudioDeviceKind::Sdl, options));
  EXPECT_EQ(mixer().deviceKind(), AudioDeviceKind::Null);
  std::size_t warnings = 0;
  for (const auto& line : h.log()) warnings += line.level == LogLevel::Warning;
  EXPECT_EQ(warnings - warningsBefore, 1u);
  EXPECT_NE(h.log().back().message.find("audio: no sound device ("), std::string::npos) << h.log().back().message;
  // The game goes on and keeps time as before.
  EXPECT_TRUE(s.isPlaying());
  h.Seconds(0.6f);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioMixerDefaultDevice, WindowedRuntimeOpensSdlAudioAfterItsFirstFrameOrPlaysSilentlyWithAWarning) {
  RuntimeOptions options;
  options.headless = false;
  options.echoLog = false;
  options.preferencesInMemory = true;
  Runtime runtime(options);
  auto& mixer = runtime.GetService<AudioMixer>();
  GameObject& o = runtime.CreateObject("Music");
  auto& source = o.AddComponent<AudioSource>();
  source.clip = Sine(440.0f, 2.0f);
  source.Play();
  // The first frame is not held up by the sound device: it is not opened yet.
  const std::size_t linesBefore = runtime.log().lines().size();
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(mixer.deviceKind(), AudioDeviceKind::Null);
  EXPECT_EQ(runtime.log().lines().size(), linesBefore);
  runtime.Step(1.0f / 60.0f);
  if (mixer.deviceKind() != AudioDeviceKind::Sdl) {
    EXPECT_EQ(mixer.deviceKind(), AudioDeviceKind::Null);
    ASSERT_FALSE(runtime.log().lines().empty());
    EXPECT_EQ(runtime.log().lines().back().level, LogLevel::Warning);
  }
  // What started before the device opened plays on, either way.
  EXPECT_TRUE(source.isPlaying());
  runtime.Step(1.0f / 60.0f);
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace pb
