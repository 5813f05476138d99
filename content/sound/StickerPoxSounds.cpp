/*
 * Composes a board's music loop, a dance track of a given length and a short peel sound out of
 * synthesized tones and noise. Each clip is asked for through ArtCache::Made under a text key,
 * with the code that lays out and renders its notes passed along as the maker. MakeAhead calls the
 * same two effect functions on workers, so the scene's later requests use the same keys and find
 * the work done.
 */
#include "content/sound/StickerPoxSounds.h"

#include <cstdio>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/TurkeyVideo.h"
#include "engine/audio/Synth.h"

namespace {

// Effects peak as high as the interface's; the loop sits under them.
constexpr float kEffectPeak = 0.7f;
constexpr float kLoopPeak = 0.45f;

// Leaves frequency and duration alone: one-shot sounds set them on the returned tone, while a
// track's voice takes pitch and length from its notes.
pb::SynthTone Voice(pb::Waveform waveform, float volume, pb::Envelope envelope, float brightness = 1.0f) {
  pb::SynthTone tone;
  tone.waveform = waveform;
  tone.volume = volume;
  tone.envelope = envelope;
  tone.brightness = brightness;
  return tone;
}

constexpr pb::Envelope kPlucked{0.003f, 0.12f, 0.0f, 0.1f};
constexpr pb::Envelope kStruck{0.001f, 0.3f, 0.0f, 0.3f};
constexpr pb::Envelope kDrum{0.001f, 0.09f, 0.0f, 0.04f};

// A turkey's gobble: a rapid wobbling warble that falls, four syllables long.
void Gobble(pb::Synth& synth, float at, float pitch) {
  for (int syllable = 0; syllable < 4; ++syllable) {
    pb::SynthTone tone = Voice(pb::Waveform::Sawtooth, 0.35f, {0.005f, 0.03f, 0.7f, 0.03f}, 0.35f);
    // Each syllable starts 6% of the base pitch lower and then slides down a fifth of its own
    // pitch. From 540 Hz the four start at about 540, 508, 475 and 443 Hz, and the first ends at
    // 432 Hz.
    tone.frequency = pitch * (1.0f - 0.06f * static_cast<float>(syllable));
    tone.endFrequency = tone.frequency * 0.8f;
    tone.duration = 0.055f;
    tone.vibratoHz = 38.0f;
    tone.vibratoCents = 180.0f;
    synth.Add(tone, at + 0.07f * static_cast<float>(syllable));
  }
}

}  // namespace

static pb::AudioClipPtr MakeBackyardMusicLoop() {
  pb::SynthSong song;
  song.beatsPerMinute = 124.0f;
  // Eight bars of four beats. This must match the bar loop below, or the loop would end in silence
  // or cut notes off; at 124 beats a minute it lasts about 15.5 seconds.
  song.lengthBeats = 32.0f;
  // G | Em | C | D, twice: the ukulele strums on every beat, the glockenspiel hums the tune.
  const int chords[][3] = {{55, 59, 62}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}};
  pb::SynthTrack ukulele;
  ukulele.voice = Voice(pb::Waveform::Triangle, 0.12f, kPlucked);
  pb::SynthTrack bass;
  bass.voice = Voice(pb::Waveform::Triangle, 0.4f, {0.005f, 0.15f, 0.4f, 0.08f});
  for (int bar = 0; bar < 8; ++bar) {
    const int* chord = chords[bar % 4];
    for (int beat = 0; beat < 4; ++beat) {
      const float at = static_cast<float>(bar * 4 + beat);
      // The three strings start 0.02 beats apart, about 10 ms, which makes a strum instead of a
      // block chord. The chord table is written an octave below where the ukulele plays.
      for (int k = 0; k < 3; ++k) ukulele.notes.push_back({at + 0.02f * static_cast<float>(k), 0.4f, chord[k] + 12, 1.0f});
      // The bass alternates the root with the fifth, seven semitones up: in the G bar it plays 43,
      // 50, 43, 50, with the first beat loudest.
      bass.notes.push_back({at, 0.45f, chord[0] - 12 + (beat % 2 ? 7 : 0), beat == 0 ? 1.0f : 0.8f});
    }
  }
  pb::SynthTrack glockenspiel;
  glockenspiel.voice = Voice(pb::Waveform::Sine, 0.22f, kStruck);
  // (midi note, beat, beats held)
  const float tune[][3] = {{74, 0, 1},  {79, 1, 1},  {78, 2, 0.5f}, {76, 2.5f, 0.5f}, {74, 3, 1}, {71, 4, 1},
                           {74, 5, 1},  {76, 6, 2},  {72, 8, 1},    {76, 9, 1},       {79, 10, 1}, {76, 11, 1},
                           {74, 12, 1}, {78, 13, 1}, {81, 14, 2},   {79, 16, 1},      {83, 17, 1}, {81, 18, 0.5f},
                           {79, 18.5f, 0.5f}, {78, 19, 1}, {76, 20, 1}, {79, 21, 1}, {83, 22, 2}, {84, 24, 1},
                           {83, 25, 1}, {81, 26, 1}, {79, 27, 1}, {78, 28, 1}, {81, 29, 1}, {79, 30, 2}};
  // The table puts the pitch first, but a note takes start, length and then pitch, hence the
  // reordering.
  for (const auto& n : tune) glockenspiel.notes.push_back({n[1], n[2], static_cast<int>(n[0]), 1.0f});
  song.tracks = {ukulele, bass, glockenspiel};
  pb::Synth synth(47);
  return synth.RenderLoop("backyard music", song, kLoopPeak);
}

// Made once and kept with the other art (for the run and on disk).
pb::AudioClipPtr StickerPoxSounds::BackyardMusicLoop() {
  return ArtCache::Made<pb::AudioClip>("sound|BackyardMusicLoop", MakeBackyardMusicLoop);
}

pb::AudioClipPtr StickerPoxSounds::TurkeyDance(float seconds) {
  char length[32];
  // Hexadecimal floating-point text is exact, so two different lengths cannot round to the same
  // cache key.
  std::snprintf(length, sizeof length, "%a", seconds);
  return ArtCache::Made<pb::AudioClip>(std::string("sound|StickerPoxSounds|TurkeyDance|") + length, [&] {
    pb::SynthSong song;
    song.beatsPerMinute = 120.0f;
    // At 120 beats a minute a second holds two beats. The whole-beat count below drops a fraction:
    // 7.3 seconds is 14.6 beats long but gets 14 beats of notes.
    song.lengthBeats = seconds * 2.0f;
    const int beats = static_cast<int>(song.lengthBeats);
    pb::SynthTrack kick;
    kick.voice = Voice(pb::Waveform::Sine, 0.9f, kDrum);
    kick.voice.endFrequency = 45.0f;
    pb::SynthTrack hat;
    hat.voice = Voice(pb::Waveform::Noise, 0.18f, {0.001f, 0.03f, 0.0f, 0.02f}, 0.9f);
    pb::SynthTrack clap;
    clap.voice = Voice(pb::Waveform::Noise, 0.4f, {0.002f, 0.08f, 0.0f, 0.05f}, 0.6f);
    pb::SynthTrack bass;
    bass.voice = Voice(pb::Waveform::Square, 0.25f, {0.005f, 0.1f, 0.5f, 0.05f}, 0.3f);
    bass.voice.duty = 0.3f;
    // A slap-bass riff in E: root, octave, the flat seventh and the fifth.
    const int riff[] = {40, 52, 40, 50, 40, 47, 50, 52};
    for (int beat = 0; beat < beats; ++beat) {
      const float at = static_cast<float>(beat);
      kick.notes.push_back({at, 0.2f, 50, 1.0f});
      if (beat % 2 == 1) clap.notes.push_back({at, 0.1f, 60, 1.0f});
      hat.notes.push_back({at + 0.5f, 0.05f, 60, 1.0f});
      bass.notes.push_back({at, 0.35f, riff[beat % 8], 1.0f});
      // The off-beat note is taken three steps ahead in the riff and played softer: beat 0 plays
      // 40, then 50 half a beat later.
      bass.notes.push_back({at + 0.5f, 0.2f, riff[(beat + 3) % 8], 0.7f});
    }
    song.tracks = {kick, hat, clap, bass};
    pb::Synth synth(63);
    synth.AddSong(song);
    // A gobble comes one and a half beats into each bar, as long as more than one beat is left
    // after it. For 10 seconds (20 beats) that gives five, at beats 1.5 to 17.5. Gobble takes
    // seconds, so the beat is halved.
    for (int bar = 0; 4.0f * static_cast<float>(bar) + 1.5f < song.lengthBeats - 1.0f; ++bar)
      Gobble(synth, (4.0f * static_cast<float>(bar) + 1.5f) * 0.5f, bar % 2 ? 620.0f : 540.0f);
    synth.ExtendTo(seconds);
    return synth.ToClip("turkey dance", kEffectPeak);
  });
}

pb::AudioClipPtr StickerPoxSounds::StickerPeel() {
  return ArtCache::Made<pb::AudioClip>("sound|StickerPoxSounds|StickerPeel", [] {
    pb::Synth synth(29);
    pb::SynthTone rip = Voice(pb::Waveform::Noise, 0.6f, {0.01f, 0.05f, 0.6f, 0.06f}, 0.7f);
    rip.duration = 0.22f;
    synth.Add(rip);
    pb::SynthTone flick = Voice(pb::Waveform::Triangle, 0.5f, {0.002f, 0.06f, 0.0f, 0.05f});
    flick.frequency = 900.0f;
    flick.endFrequency = 300.0f;
    flick.duration = 0.12f;
    // The flick begins 0.02 seconds before the rip's 0.22 seconds are over, so the two join
    // without a gap.
    synth.Add(flick, 0.2f);
    return synth.ToClip("sticker peel", kEffectPeak);
  });
}

void StickerPoxSounds::MakeAhead() {
  // The length is part of the cache key, so this helps only a scene that asks for exactly this
  // length.
  ArtCache::Ahead([] { TurkeyDance(TurkeyVideo::kSeconds); });
  ArtCache::Ahead([] { StickerPeel(); });
}
