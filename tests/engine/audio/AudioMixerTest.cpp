/*
 * Checks the mixer's exposed settings, its group volumes, low-pass filter and limiter, and the
 * recorder device. Sound is examined in two ways: some tests measure the buffer that Render
 * returns, while others open the recorder, step game time through the harness and measure the
 * recording. Both are interleaved stereo at 48000 frames a second, so sample counts are twice the
 * frame counts. Levels are mostly compared as RMS, which for a sine is its amplitude divided by
 * the square root of 2. Level changes fade, so several tests render a short stretch after a stop
 * or skip the start of a measurement.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/audio/AudioTestSupport.h"

namespace pb {
namespace {

using audiotest::AudioFixture;
using audiotest::Decibels;
using audiotest::Rms;
using audiotest::Sine;

using AudioMixerTest = AudioFixture;

TEST_F(AudioMixerTest, ExposedFloatsAreTheThreeTheGameUsesWithTheirDefaults) {
  struct Case {
    const char* name;
    float defaultValue;
    float setTo;
  } known[] = {{"MusicVolume", 0.0f, -80.0f}, {"SFXVolume", 0.0f, -80.0f}, {"CutoffFreq", 22000.0f, 500.0f}};
  for (const auto& c : known) {
    SCOPED_TRACE(c.name);
    // A value that is none of the defaults, so a GetFloat that succeeds without writing is
    // noticed.
    float v = -1.0f;
    ASSERT_TRUE(mixer().GetFloat(c.name, v));
    EXPECT_EQ(v, c.defaultValue);
    EXPECT_TRUE(mixer().SetFloat(c.name, c.setTo));
    ASSERT_TRUE(mixer().GetFloat(c.name, v));
    EXPECT_EQ(v, c.setTo);
    EXPECT_TRUE(mixer().ClearFloat(c.name));
    ASSERT_TRUE(mixer().GetFloat(c.name, v));
    EXPECT_EQ(v, c.defaultValue);
  }
  // Names must match exactly: other case, a trailing space or an empty string is refused, and a
  // failed GetFloat leaves the caller's variable alone.
  for (const char* unknown : {"musicvolume", "MasterVolume", "Volume", "", "CutoffFreq "}) {
    SCOPED_TRACE(unknown);
    float v = 123.0f;
    EXPECT_FALSE(mixer().SetFloat(unknown, 0.0f));
    EXPECT_FALSE(mixer().GetFloat(unknown, v));
    EXPECT_EQ(v, 123.0f);
    EXPECT_FALSE(mixer().ClearFloat(unknown));
  }
}

TEST_F(AudioMixerTest, NonFiniteValueIsRefusedAndTheMixKeepsPlaying) {
  auto& s = Speaker("tone", Sine(200.0f, 1.0f), AudioGroup::SFX, true);
  s.Play();
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(mixer().SetFloat("CutoffFreq", bad));
    EXPECT_FALSE(mixer().SetFloat("SFXVolume", bad));
  }
  float v = 0.0f;
  mixer().GetFloat("CutoffFreq", v);
  EXPECT_EQ(v, 22000.0f);
  // An untouched tone of amplitude 0.5 has an RMS of about 0.354. A NaN that reached the filter or
  // the gain would spoil this even if the stored settings still read back correctly.
  EXPECT_NEAR(Rms(Render(0.2f), 0.05f, 0.2f), 0.5f / std::sqrt(2.0f), 0.01f);
  EXPECT_TRUE(h.Logged("audio: CutoffFreq refused a value that is not a number"));
}

// Both group volumes are set for each case; expectedGain is the factor they should leave on a
// source in `group`.
struct GroupCase {
  const char* label;
  AudioGroup group;
  float musicDb;
  float sfxDb;
  float expectedGain;
};

TEST_F(AudioMixerTest, GroupVolumesScaleOnlyTheirOwnSources) {
  const GroupCase cases[] = {
      {"sfx at -80 is silent", AudioGroup::SFX, 0.0f, -80.0f, 0.0f},
      {"sfx below -80 is silent", AudioGroup::SFX, 0.0f, -120.0f, 0.0f},
      {"music at -80 is silent", AudioGroup::Music, -80.0f, 0.0f, 0.0f},
      {"muted music leaves sfx", AudioGroup::SFX, -80.0f, 0.0f, 1.0f},
      {"muted sfx leaves music", AudioGroup::Music, 0.0f, -80.0f, 1.0f},
      {"-6 dB halves", AudioGroup::Music, -6.0206f, 0.0f, 0.5f},
      {"master bus ignores both", AudioGroup::Master, -80.0f, -80.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The mixer is shared by the cases, so both volumes are set each time to replace what the last
    // case left.
    mixer().SetFloat("MusicVolume", c.musicDb);
    mixer().SetFloat("SFXVolume", c.sfxDb);
    auto& s = Speaker(c.label, Sine(300.0f, 1.0f, 0.4f), c.group);
    s.volume = 0.5f;
    s.Play();
    auto out = Render(0.5f);
    // Clip amplitude times source volume times group gain, turned into RMS. For the -6 dB case
    // that is 0.4 * 0.5 * 0.5 = 0.1, or about 0.071.
    float expected = 0.4f * 0.5f * c.expectedGain / std::sqrt(2.0f);
    EXPECT_NEAR(Rms(out, 0.0f, 0.5f, 0), expected, 0.002f);
    EXPECT_NEAR(Rms(out, 0.0f, 0.5f, 1), expected, 0.002f);
    // Muted means exact zeros from the first sample on, so a new sound has to start at the group's
    // current gain rather than glide down to it.
    if (c.expectedGain == 0.0f) {
      EXPECT_EQ(audiotest::Peak(out), 0.0f);
    }
    s.Stop();
    // Lets the stopped source fade out here, so its tail does not leak into the next case.
    Render(0.1f);
  }
}

TEST_F(AudioMixerTest, RecordedGameOutputIsSilentWhileSfxIsMuted) {
  ASSERT_TRUE(mixer().OpenDevice(AudioDeviceKind::Recorder));
  mixer().SetFloat("SFXVolume", -80.0f);
  auto& effect = Speaker("effect", Sine(800.0f, 0.3f));
  auto& music = Speaker("music", Sine(200.0f, 0.3f), AudioGroup::Music);
  effect.Play();
  // Longer than the 0.3 s effect, which therefore runs out while muted. The Play further down
  // starts a new sound.
  h.Seconds(0.5f);
  EXPECT_EQ(audiotest::Peak(mixer().recording()), 0.0f);

  // The same effect is heard once the switch is turned back, and music was never muted.
  mixer().SetFloat("SFXVolume", 0.0f);
  // Drops the silent stretch so that time 0 of the recording is the moment both sources start.
  mixer().ClearRecording();
  effect.Play();
  music.Play();
  h.Seconds(0.2f);
  EXPECT_GT(Rms(mixer().recording(), 0.0f, 0.2f), 0.3f);
}

TEST_F(AudioMixerTest, LowPassMuffles5kHzByAtLeast20dBAt500HzButKeepsLowNotes) {
  // Measures one tone through the filter at a given cutoff. The source is stopped and its fade
  // rendered away before returning, so that successive calls do not overlap.
  auto level = [&](float toneHz, float cutoff) {
    mixer().SetFloat("CutoffFreq", cutoff);
    auto& s = Speaker("tone", Sine(toneHz, 1.0f), AudioGroup::Music, true);
    s.Play();
    auto out = Render(0.6f);
    s.Stop();
    Render(0.1f);
    return Rms(out, 0.1f, 0.6f);  // past the filter's settling
  };
  float open5k = level(5000.0f, 22000.0f);
  float muffled5k = level(5000.0f, 500.0f);
  EXPECT_NEAR(Decibels(open5k / (0.5f / std::sqrt(2.0f))), 0.0f, 0.5f) << "open filter colours the sound";
  // 20 dB is a factor of 10 in amplitude.
  EXPECT_GE(Decibels(open5k / muffled5k), 20.0f);
  float open100 = level(100.0f, 22000.0f);
  float muffled100 = level(100.0f, 500.0f);
  EXPECT_LT(std::fabs(Decibels(open100 / muffled100)), 1.0f) << "low notes must pass the muffled filter";
}

TEST_F(AudioMixerTest, VolumeAndCutoffChangesGlideInsteadOfClicking) {
  // A 100 Hz sine at 0.5 moves at most 0.0066 per sample; an instant cut at its peak
  // would jump by 0.5. Changes land at frame ends, wherever the tone is.
  ASSERT_TRUE(mixer().OpenDevice(AudioDeviceKind::Recorder));
  auto& s = Speaker("hum", Sine(100.0f, 1.0f), AudioGroup::SFX, true);
  s.Play();
  h.Seconds(0.1f);
  struct Change {
    const char* label;
    // Applied in order to the one source, and the order matters: each change is undone before the
    // next kind begins, and the stop comes last because the check on the tail depends on it.
    std::function<void()> apply;
  } changes[] = {
      {"mute effects", [&] { mixer().SetFloat("SFXVolume", -80.0f); }},
      {"unmute effects", [&] { mixer().SetFloat("SFXVolume", 0.0f); }},
      {"muffle", [&] { mixer().SetFloat("CutoffFreq", 500.0f); }},
      {"open", [&] { mixer().SetFloat("CutoffFreq", 22000.0f); }},
      {"source volume", [&] { s.volume = 0.1f; }},
      {"source volume back", [&] { s.volume = 1.0f; }},
      {"pause", [&] { s.Pause(); }},
      {"unpause", [&] { s.UnPause(); }},
      {"stop", [&] { s.Stop(); }},
  };
  for (const auto& c : changes) {
    c.apply();
    // Three frames, long enough for one glide to finish before the next change.
    h.Seconds(0.05f);
  }
  const auto& out = mixer().recording();
  float worst = 0.0f;
  std::size_t at = 0;
  // Left and right alternate, so a step of 2 compares each left sample with the left sample before
  // it.
  for (std::size_t i = 2; i < out.size(); i += 2)
    if (std::fabs(out[i] - out[i - 2]) > worst) {
      worst = std::fabs(out[i] - out[i - 2]);
      at = i / 2;
    }
  EXPECT_LT(worst, 0.02f) << "click at " << static_cast<float>(at) / 48000.0f << " s";
  float end = static_cast<float>(out.size() / 2) / 48000.0f;
  // The stop is followed by 0.05 s of recording. Requiring silence in the last 0.03 s gives the
  // fade at most 0.02 s.
  EXPECT_EQ(audiotest::Peak(out, end - 0.03f), 0.0f) << "the stopped source still sounds";
  // This stretch precedes the first change and proves the hum was audible; a silent recording
  // would pass the click check too.
  EXPECT_GT(Rms(out, 0.05f, 0.1f), 0.3f);
}

TEST_F(AudioMixerTest, LoudSumIsSoftClippedBelowFullScale) {
  // Eight equal tones started together add up in phase, to a peak of 8 * 0.9 = 7.2 before
  // limiting.
  for (int i = 0; i < 8; ++i) Speaker("loud" + std::to_string(i), Sine(220.0f, 1.0f, 0.9f)).Play();
  auto out = Render(0.2f);
  float peak = audiotest::Peak(out);
  EXPECT_LE(peak, 1.0f);
  // The peak must also stay near full scale, so turning the whole mix down would not pass.
  EXPECT_GT(peak, 0.95f);
  // Quiet signals pass unchanged.
  EXPECT_EQ(AudioRenderer::SoftClip(0.5f), 0.5f);
  EXPECT_EQ(AudioRenderer::SoftClip(-0.7f), -0.7f);
}

TEST_F(AudioMixerTest, RecorderCapturesExactlyTheGameTimeThatPassed) {
  ASSERT_TRUE(mixer().OpenDevice(AudioDeviceKind::Recorder));
  h.Frames(90);  // 1.5 s at 1/60
  // 90 frames of 800 stereo samples make 72000; one is allowed for rounding.
  EXPECT_NEAR(static_cast<double>(mixer().recording().size()) / 2.0, 1.5 * 48000.0, 1.0);
}

TEST_F(AudioMixerTest, RecordingStopsAtItsLimitWithOneWarning) {
  mixer().recordingLimitSeconds = 0.5f;
  ASSERT_TRUE(mixer().OpenDevice(AudioDeviceKind::Recorder));
  h.Seconds(2.0f);
  // 0.5 s * 48000 * 2 channels. The run lasts four times the limit, yet the warning may appear
  // just once.
  EXPECT_EQ(mixer().recording().size(), 48000u);
  EXPECT_EQ(h->log().Count("audio: the recording is full; later sound is not recorded"), 1u);
}

TEST_F(AudioMixerTest, SoundsCarryOnWhenTheDeviceChanges) {
  auto& music = Speaker("theme", Sine(440.0f, 2.0f), AudioGroup::Music, true);
  music.Play();
  h.Seconds(0.5f);
  ASSERT_TRUE(mixer().OpenDevice(AudioDeviceKind::Recorder));
  h.Seconds(0.5f);
  // Measured from the very start of the recording, so a restart, gap or fade-in at the switch
  // would lower the level.
  EXPECT_NEAR(Rms(mixer().recording(), 0.0f, 0.5f), 0.5f / std::sqrt(2.0f), 0.01f);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioMixerTest, MoreSoundsThanTheMixerHoldsAreDroppedWithOneWarning) {
  auto& s = Speaker("busy", Sine(440.0f, 5.0f));
  // No frame passes inside the loop, so none of the sounds can end and make room for another.
  for (std::size_t i = 0; i < AudioMixer::kMaximumVoices + 10; ++i) s.PlayOneShot(s.clip);
  EXPECT_EQ(mixer().voiceCount(), AudioMixer::kMaximumVoices);
  // The limit is spelled out in this text, so changing kMaximumVoices means changing it here as
  // well.
  EXPECT_EQ(h->log().Count("audio: more than 128 sounds at once; the extra ones are dropped"), 1u);
}

TEST(AudioMixerDecibels, ZeroIsUnityAndMinus80OrBelowIsSilence) {
  // The curve is cut at both ends: -79.9 dB still gives about 0.0001 but -80 gives exactly
  // nothing, and gains stop rising at 10, so 40 dB equals 20 dB.
  struct Case {
    float db, gain;
  } cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},
               {-200.0f, 0.0f}, {20.0f, 10.0f}, {40.0f, 10.0f}};
  // The error allowed is a thousandth of the gain, plus a tiny constant so that the cases
  // expecting zero have some slack.
  for (const auto& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db;
}

TEST(AudioMixerRuntimes, TwoRuntimesMixIndependently) {
  Harness a, b;
  a.Build("A", [](Runtime&) {});
  b.Build("B", [](Runtime&) {});
  a->GetService<AudioMixer>().SetFloat("SFXVolume", -80.0f);
  auto& sa = a->CreateObject("s").AddComponent<AudioSource>();
  auto& sb = b->CreateObject("s").AddComponent<AudioSource>();
  // Sharing one clip between the runtimes is deliberate: muting in one must not reach the other
  // through it.
  sa.clip = sb.clip = Sine(440.0f, 1.0f);
  sa.Play();
  sb.Play();
  std::vector<float> outA, outB;
  a->GetService<AudioMixer>().RenderOffline(0.1f, outA);
  b->GetService<AudioMixer>().RenderOffline(0.1f, outB);
  EXPECT_EQ(audiotest::Peak(outA), 0.0f);
  EXPECT_GT(audiotest::Peak(outB), 0.4f);
}

}  // namespace
}  // namespace pb
