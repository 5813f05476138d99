// Cost of mixing: the device thread must mix each buffer well within its real-time budget
// (1024 frames = 21 ms at 48 kHz), with the game's pool of effects and music playing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioRenderer.h"
#include "engine/audio/Synth.h"

namespace {

pb::AudioClipPtr Tone(float hertz, int channels) {
  std::vector<float> s(48000 * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = 0.1f * std::sin(2.0f * std::numbers::pi_v<float> * hertz * static_cast<float>(i / channels) / 48000.0f);
  return pb::AudioClip::FromSamples("tone", std::move(s), channels);
}

// One device buffer of 1024 frames with `voices` sounds playing (half of them resampled at
// pitch 1.1), the cut-off gliding as it does while the pause overlay opens.
void MixOneBuffer(benchmark::State& state) {
  pb::AudioRenderer renderer;
  auto mono = Tone(440.0f, 1);
  auto stereo = Tone(220.0f, 2);
  int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    pb::VoiceCommand c;
    c.type = pb::VoiceCommand::Type::Start;
    c.voice = static_cast<std::uint64_t>(i + 1);
    c.clip = i % 3 == 0 ? stereo : mono;
    c.loop = true;
    c.pitch = i % 2 ? 1.1f : 1.0f;
    c.group = i % 4 == 0 ? pb::AudioGroup::Music : pb::AudioGroup::SFX;
    renderer.Apply(c);
  }
  std::vector<float> out(2 * 1024);
  bool muffled = false;
  for (auto _ : state) {
    pb::VoiceCommand cutoff;
    cutoff.type = pb::VoiceCommand::Type::SetCutoff;
    cutoff.hertz = (muffled = !muffled) ? 500.0f : 22000.0f;
    renderer.Apply(cutoff);
    renderer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(MixOneBuffer)->Arg(1)->Arg(8)->Arg(32);

// Making a two-second effect with the synthesizer (done once when content loads).
void SynthesizeEffect(benchmark::State& state) {
  for (auto _ : state) {
    pb::Synth synth;
    pb::SynthTone tone;
    tone.waveform = pb::Waveform::Square;
    tone.frequency = 300.0f;
    tone.endFrequency = 900.0f;
    tone.duration = 1.8f;
    tone.envelope.release = 0.2f;
    synth.Add(tone);
    benchmark::DoNotOptimize(synth.ToClip("sweep"));
  }
}
BENCHMARK(SynthesizeEffect);

}  // namespace
