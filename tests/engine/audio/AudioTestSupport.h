/*
 * Makes test signals and measures sound, so that audio tests can check levels and pitches as
 * numbers instead of by ear. Generated sines go into a speaker on the fixture's stage, the mixer
 * renders them offline into interleaved stereo, and the measuring functions read that buffer.
 * Those that take times convert them to frames at the shared test rate. The tone detector expects
 * one channel, so a test must pull a channel out of stereo first.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pb::audiotest {

constexpr int kRate = 48000;

inline AudioClipPtr Sine(float hertz, float seconds, float amplitude = 0.5f, int channels = 1,
                         int sampleRate = kRate) {
  auto frames = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
  std::vector<float> s(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[i * channels + c] = amplitude * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / sampleRate);
  return AudioClip::FromSamples("sine" + std::to_string(static_cast<int>(hertz)), std::move(s), channels,
                                sampleRate);
}

// RMS of one channel of interleaved stereo between two times (seconds).
inline float Rms(const std::vector<float>& stereo, float from, float to, int channel = 0) {
  auto a = static_cast<std::size_t>(from * kRate);
  auto b = std::min(static_cast<std::size_t>(to * kRate), stereo.size() / 2);
  // An empty or reversed window counts as silence, which also keeps the division below away from
  // zero.
  if (b <= a) return 0.0f;
  double sum = 0.0;
  for (std::size_t i = a; i < b; ++i) sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

inline float Peak(const std::vector<float>& stereo, float from = 0.0f, float to = 1e9f) {
  // Doubling after the cast keeps the start on a frame boundary. Unlike the RMS, this scans both
  // channels.
  auto a = static_cast<std::size_t>(from * kRate) * 2;
  auto b = std::min(static_cast<std::size_t>(std::min(to, 1e6f) * kRate) * 2, stereo.size());
  float p = 0.0f;
  for (std::size_t i = a; i < b; ++i) p = std::max(p, std::fabs(stereo[i]));
  return p;
}

// The floor keeps log10 away from zero: silence reads as -240 dB, and a ratio of 0.5 as about -6
// dB.
inline float Decibels(float ratio) { return 20.0f * std::log10(std::max(ratio, 1e-12f)); }

// Time (seconds) of the first sample of channel 0 whose magnitude exceeds `threshold`; -1 if none.
inline float FirstSound(const std::vector<float>& stereo, float threshold = 1e-4f) {
  for (std::size_t i = 0; i < stereo.size() / 2; ++i)
    if (std::fabs(stereo[2 * i]) > threshold) return static_cast<float>(i) / kRate;
  return -1.0f;
}

// Amplitude of the `hertz` component of a mono signal (Goertzel), 1.0 for a full-scale sine.
inline float ToneAmplitude(const std::vector<float>& mono, float hertz, int sampleRate = kRate) {
  double w = 2.0 * std::numbers::pi * hertz / sampleRate;
  double coefficient = 2.0 * std::cos(w), s1 = 0.0, s2 = 0.0;
  for (float x : mono) {
    double s0 = x + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // This is the squared magnitude of a single frequency bin. A sine of amplitude A gives a
  // magnitude near A * N / 2, hence the factor 2 / N below. Rounding can push a tiny power below
  // zero, so it is clamped before the root. The signal must not be empty, because its size is the
  // divisor.
  double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return static_cast<float>(2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(mono.size()));
}

}  // namespace pb::audiotest

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"

namespace pb::audiotest {

// A headless runtime with an empty scene to put speakers in.
class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override { h.Build("Stage", [](Runtime&) {}); }
  AudioMixer& mixer() { return h->GetService<AudioMixer>(); }
  AudioSource& Speaker(const std::string& name, AudioClipPtr clip, AudioGroup group = AudioGroup::SFX,
                       bool loop = false) {
    auto& o = h->CreateObject(name);
    auto& s = o.AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    s.outputGroup = group;
    s.loop = loop;
    return s;
  }
  std::vector<float> Render(float seconds) {
    std::vector<float> out;
    // A fatal ASSERT cannot be used in a function that returns a value, so a refused render is
    // recorded as a failure and the test carries on.
    EXPECT_TRUE(mixer().RenderOffline(seconds, out));
    return out;
  }
  Harness h;
};

}  // namespace pb::audiotest
