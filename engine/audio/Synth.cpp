/*
 * Builds sounds by summing tones into one sample buffer that grows as needed. Chords and songs are
 * broken down into Add calls, so overlapping notes simply add up and may exceed 1 until ToClip
 * scales them. ToClip works on a copy, so more can be added afterwards, while RenderLoop sets the
 * buffer aside and puts it back. The noise state runs on through all calls, so noise depends on
 * the order in which tones are added.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pb {

namespace {

// Longest single sound the synth makes; a bad duration must not ask for gigabytes.
constexpr float kLongestSeconds = 600.0f;

// Applied before clamping, because std::clamp lets NaN through.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Band-limiting correction at a waveform's jump (phase in [0,1), dt = phase step): removes
// most of the aliasing that makes naive square and saw waves sound harsh at high pitches.
float JumpCorrection(float phase, float dt) {
  // Runs from -1 up to 0 just after the jump and from 0 up to 1 just before it. A sawtooth at
  // phase 0 thus becomes -1 + 1 = 0, the middle of its jump.
  if (phase < dt) {
    float t = phase / dt;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - dt) {
    float t = (phase - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Envelope level `t` seconds after the note started, for a note held `held` seconds.
float EnvelopeLevel(const Envelope& e, float held, float t) {
  // Dividing by the attack relies on Add keeping it above zero; a decay of 0 skips its branch and
  // goes straight to the sustain level.
  auto beforeRelease = [&](float u) {
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) return 1.0f + (e.sustain - 1.0f) * (u / e.decay);
    return e.sustain;
  };
  if (t < held) return beforeRelease(t);
  // The release falls from the level actually reached: a note held 0.05 s with an attack of 0.1 s
  // is released from 0.5, not from the sustain level.
  float atRelease = beforeRelease(held);
  if (e.release <= 0.0f) return 0.0f;
  float r = (t - held) / e.release;
  return r >= 1.0f ? 0.0f : atRelease * (1.0f - r);
}

}  // namespace

// A state of zero would stay zero through every shift and xor, so a zero seed is replaced.
Synth::Synth(std::uint64_t seed) : noiseState_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

float Synth::NextNoise() {
  // xorshift64*: plenty for noise, and owned by this synth (no shared generator).
  noiseState_ ^= noiseState_ >> 12;
  noiseState_ ^= noiseState_ << 25;
  noiseState_ ^= noiseState_ >> 27;
  std::uint64_t r = noiseState_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits divided by 2^23 lie in [0, 2), so the result lies in [-1, 1).
  return static_cast<float>(r >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

// Note 69 is 440 Hz, and 12 notes more double it: note 81 is 880 Hz.
float Synth::NoteFrequency(int midiNote) {
  return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f);
}

float Synth::SecondsPerBeat(const SynthSong& song) {
  float bpm = Finite(song.beatsPerMinute, 120.0f);
  // 120 beats per minute give 0.5 s; the lower clamp rules out dividing by zero.
  return 60.0f / std::clamp(bpm, 1.0f, 1000.0f);
}

// Adds silence at the end if needed and never shortens the buffer.
void Synth::ExtendTo(float seconds) {
  seconds = std::clamp(Finite(seconds, 0.0f), 0.0f, kLongestSeconds);
  auto frames = static_cast<std::size_t>(std::ceil(seconds * kSampleRate));
  if (buffer_.size() < frames) buffer_.resize(frames, 0.0f);
}

void Synth::Add(const SynthTone& tone, float startSeconds) {
  Envelope env = tone.envelope;
  // Even an attack of 0 becomes half a millisecond, which softens the start and keeps the
  // envelope's division valid.
  env.attack = std::max(0.0005f, Finite(env.attack, 0.005f));
  env.decay = std::max(0.0f, Finite(env.decay, 0.0f));
  env.sustain = std::clamp(Finite(env.sustain, 1.0f), 0.0f, 1.0f);
  env.release = std::max(0.0f, Finite(env.release, 0.0f));
  float held = std::clamp(Finite(tone.duration, 0.0f), 0.0f, kLongestSeconds);
  float start = std::clamp(Finite(startSeconds, 0.0f), 0.0f, kLongestSeconds);
  float total = std::min(held + env.release, kLongestSeconds);
  float volume = std::clamp(Finite(tone.volume, 0.0f), 0.0f, 1.0f);
  float f0 = std::clamp(Finite(tone.frequency, 440.0f), 1.0f, 20000.0f);
  float f1 = tone.endFrequency > 0.0f ? std::clamp(Finite(tone.endFrequency, f0), 1.0f, 20000.0f) : f0;
  float duty = std::clamp(Finite(tone.duty, 0.5f), 0.05f, 0.95f);
  float smoothing = std::clamp(Finite(tone.brightness, 1.0f), 0.0f, 1.0f);
  // A brightness of 0.5 becomes 0.25. The floor keeps a brightness of 0 from blocking the signal
  // altogether.
  smoothing = std::max(0.002f, smoothing * smoothing);  // feels even across the range

  auto first = static_cast<std::size_t>(std::llround(static_cast<double>(start) * kSampleRate));
  auto count = static_cast<std::size_t>(std::ceil(total * kSampleRate));
  if (buffer_.size() < first + count) buffer_.resize(first + count, 0.0f);

  const float dtSeconds = 1.0f / kSampleRate;
  double phase = 0.0;
  float filtered = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) * dtSeconds;
    // The glide ends when the note is let go, so the release keeps the final pitch. It is even in
    // octaves: from 220 to 880 Hz the midpoint is 440.
    float glide = held > 0.0f ? std::min(t / held, 1.0f) : 1.0f;
    // Most tones hold their pitch: pow(1, glide) is exactly 1, so the power is left out.
    float frequency = f1 == f0 ? f0 : f0 * std::pow(f1 / f0, glide);
    if (tone.vibratoHz > 0.0f && tone.vibratoCents != 0.0f)
      frequency *= std::exp2(tone.vibratoCents / 1200.0f *
                             std::sin(2.0f * std::numbers::pi_v<float> * tone.vibratoHz * t));
    // Capping the step at half a cycle means one subtraction is enough to wrap the phase below.
    float dt = std::min(frequency * dtSeconds, 0.5f);
    float p = static_cast<float>(phase);
    float x = 0.0f;
    switch (tone.waveform) {
      case Waveform::Sine: x = std::sin(2.0f * std::numbers::pi_v<float> * p); break;
      case Waveform::Triangle: x = 4.0f * std::fabs(p - 0.5f) - 1.0f; break;
      case Waveform::Square: {
        x = p < duty ? 1.0f : -1.0f;
        x += JumpCorrection(p, dt);
        // Shifts the phase so that the falling edge lies at 0: with a duty of 0.25, p = 0.25 gives
        // 1.0, which wraps to 0. This edge goes down, so its correction is subtracted.
        float shifted = p + 1.0f - duty;
        x -= JumpCorrection(shifted - std::floor(shifted), dt);
        break;
      }
      case Waveform::Sawtooth: x = 2.0f * p - 1.0f - JumpCorrection(p, dt); break;
      case Waveform::Noise: x = NextNoise(); break;
    }
    // A one-pole low-pass: a smoothing of 1 passes x unchanged, and smaller values dull it.
    filtered += smoothing * (x - filtered);
    buffer_[first + i] += filtered * volume * EnvelopeLevel(env, held, t);
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
  }
}

void Synth::AddChord(const SynthTone& tone, const std::vector<float>& frequencies, float startSeconds,
                     float strumSeconds) {
  float at = startSeconds;
  for (float f : frequencies) {
    SynthTone note = tone;
    // Each note keeps the tone's glide ratio: if the tone falls from 440 to 220 Hz, a note at 660
    // falls to 330.
    if (tone.endFrequency > 0.0f && tone.frequency > 0.0f) note.endFrequency = f * tone.endFrequency / tone.frequency;
    note.frequency = f;
    Add(note, at);
    at += strumSeconds;
  }
}

void Synth::AddSong(const SynthSong& song, float startSeconds) {
  float beat = SecondsPerBeat(song);
  for (const auto& track : song.tracks)
    for (const auto& n : track.notes) {
      SynthTone tone = track.voice;
      tone.frequency = NoteFrequency(n.midiNote);
      // Zero turns the glide off, so notes hold their pitch whatever the track's voice says.
      tone.endFrequency = 0.0f;
      tone.duration = n.beats * beat;
      tone.volume = track.voice.volume * std::clamp(Finite(n.volume, 1.0f), 0.0f, 1.0f);
      Add(tone, startSeconds + n.beat * beat);
    }
  // Keeps a rest at the end of the song, where no note would have extended the buffer.
  ExtendTo(startSeconds + song.lengthBeats * beat);
}

// With a peak of 0.9 and a loudest sample of 2.0, everything is scaled by 0.45. A peak of 0 or
// less keeps the levels, and a silent buffer skips the division.
AudioClipPtr Synth::ToClip(const std::string& name, float peak) const {
  std::vector<float> samples = buffer_;
  if (peak > 0.0f) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f)
      for (float& s : samples) s *= peak / loudest;
  }
  return AudioClip::FromSamples(name, std::move(samples), 1, kSampleRate);
}

AudioClipPtr Synth::RenderLoop(const std::string& name, const SynthSong& song, float peak) {
  std::vector<float> kept;
  kept.swap(buffer_);
  AddSong(song, 0.0f);
  auto frames = static_cast<std::size_t>(
      std::llround(static_cast<double>(std::clamp(Finite(song.lengthBeats, 0.0f), 0.0f, 10000.0f)) *
                   SecondsPerBeat(song) * kSampleRate));
  // The song is limited in seconds when the buffer is extended, so the buffer can be shorter than
  // the beats suggest.
  frames = std::min(frames, buffer_.size());
  if (frames > 0)
    for (std::size_t i = frames; i < buffer_.size(); ++i) buffer_[i % frames] += buffer_[i];
  buffer_.resize(frames);
  AudioClipPtr clip = ToClip(name, peak);
  buffer_.swap(kept);
  return clip;
}

}  // namespace pb
