/*
 * Synthesises this game's effects and its music from simple tones, without any recordings. Each
 * effect asks ArtCache for a clip under its own key and supplies the recipe for making it: layer
 * tones at chosen start times, then turn them into a clip at a shared peak. The music is written
 * as a song of three tracks and rendered as a loop. MakeAhead runs the same effect functions
 * early, so later calls ask for the same keys.
 */
#include "content/sound/FloorIsLavaSounds.h"

#include "content/art/ArtCache.h"
#include "engine/audio/Synth.h"

namespace {

constexpr float kEffectPeak = 0.7f;
// Lower than the effects' peak, so the music leaves them room to be heard.
constexpr float kLoopPeak = 0.45f;

// Brightness comes before endFrequency, so a glide at full brightness has to spell out 1.0f first,
// as ButtonPress does. Noise tones pass a frequency of 0, since they have no pitch.
pb::SynthTone Tone(pb::Waveform waveform, float frequency, float duration, float volume, pb::Envelope envelope,
                   float brightness = 1.0f, float endFrequency = 0.0f) {
  pb::SynthTone tone;
  tone.waveform = waveform;
  tone.frequency = frequency;
  tone.endFrequency = endFrequency;
  tone.duration = duration;
  tone.volume = volume;
  tone.envelope = envelope;
  tone.brightness = brightness;
  return tone;
}

// In MIDI numbering 69 is the A at 440 Hz, and 12 steps up double the frequency.
float Note(int midi) { return pb::Synth::NoteFrequency(midi); }

}  // namespace

pb::AudioClipPtr FloorIsLavaSounds::Sizzle() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|Sizzle", [] {
    pb::Synth synth(301);
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.5f, 0.8f, {0.01f, 0.3f, 0.4f, 0.5f}, 0.85f));
    // A quieter, duller layer that joins 0.05 s in, so the hiss does not start as one flat burst.
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.25f, 0.4f, {0.005f, 0.1f, 0.3f, 0.3f}, 0.5f), 0.05f);
    return synth.ToClip("lava sizzle", kEffectPeak);
  });
}

pb::AudioClipPtr FloorIsLavaSounds::ButtonPress() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|ButtonPress", [] {
    pb::Synth synth(302);
    // The thump drops an octave, from 140 to 70 Hz, with a short click of noise on top of it.
    synth.Add(Tone(pb::Waveform::Triangle, 140.0f, 0.06f, 0.9f, {0.002f, 0.08f, 0.0f, 0.06f}, 1.0f, 70.0f));
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.03f, 0.5f, {0.001f, 0.03f, 0.0f, 0.02f}, 0.4f));
    // Two horn notes, the second four semitones lower. They last 0.16 s and start 0.2 s apart, so
    // they are heard as separate blasts after the press.
    auto klaxon = Tone(pb::Waveform::Square, Note(69), 0.16f, 0.3f, {0.01f, 0.05f, 0.8f, 0.05f}, 0.35f);
    synth.Add(klaxon, 0.1f);
    klaxon.frequency = Note(65);
    synth.Add(klaxon, 0.3f);
    return synth.ToClip("lava button press", kEffectPeak);
  });
}

pb::AudioClipPtr FloorIsLavaSounds::RockLaunch() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|RockLaunch", [] {
    pb::Synth synth(303);
    // A low boom falling from 90 to 40 Hz starts together with a dull burst. The longer, brighter
    // noise comes in 0.1 s later as the rush of the flight.
    synth.Add(Tone(pb::Waveform::Sine, 90.0f, 0.2f, 1.0f, {0.002f, 0.3f, 0.0f, 0.2f}, 1.0f, 40.0f));
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.15f, 0.7f, {0.003f, 0.2f, 0.1f, 0.2f}, 0.15f));
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.5f, 0.35f, {0.25f, 0.1f, 0.5f, 0.3f}, 0.45f), 0.1f);
    return synth.ToClip("lava rock launch", kEffectPeak);
  });
}

pb::AudioClipPtr FloorIsLavaSounds::Splat() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|Splat", [] {
    pb::Synth synth(304);
    synth.Add(Tone(pb::Waveform::Sine, 160.0f, 0.08f, 0.9f, {0.002f, 0.12f, 0.0f, 0.1f}, 1.0f, 60.0f));
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.06f, 0.6f, {0.002f, 0.06f, 0.0f, 0.05f}, 0.25f));
    // The wet hit comes first; this brighter hiss follows at 0.06 s, just as the short burst's
    // duration is over.
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.3f, 0.35f, {0.02f, 0.2f, 0.3f, 0.3f}, 0.85f), 0.06f);
    return synth.ToClip("lava splat", kEffectPeak);
  });
}

pb::AudioClipPtr FloorIsLavaSounds::FairyRescue() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|FairyRescue", [] {
    pb::Synth synth(305);
    // Seven rising notes start 0.06 s apart but last 0.08 s, so they run into each other. The held
    // note enters at 0.3 s, together with the sixth note of the run.
    const int run[] = {76, 79, 83, 88, 91, 95, 100};
    for (int i = 0; i < 7; ++i)
      synth.Add(Tone(pb::Waveform::Sine, Note(run[i]), 0.08f, 0.45f, {0.002f, 0.2f, 0.0f, 0.25f}), 0.06f * i);
    synth.Add(Tone(pb::Waveform::Triangle, Note(88), 0.4f, 0.2f, {0.05f, 0.3f, 0.3f, 0.4f}), 0.3f);
    return synth.ToClip("fairy rescue", kEffectPeak);
  });
}

pb::AudioClipPtr FloorIsLavaSounds::EggCrack() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|EggCrack", [] {
    pb::Synth synth(306);
    // Two clicks 0.05 s apart make the shell break. The chirp after them slides down an octave,
    // from 84 to 72.
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.02f, 0.8f, {0.001f, 0.02f, 0.0f, 0.02f}, 0.9f));
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.02f, 0.6f, {0.001f, 0.02f, 0.0f, 0.02f}, 0.7f), 0.05f);
    synth.Add(Tone(pb::Waveform::Sine, Note(84), 0.25f, 0.4f, {0.005f, 0.1f, 0.6f, 0.1f}, 1.0f, Note(72)), 0.08f);
    return synth.ToClip("egg crack", kEffectPeak);
  });
}

pb::AudioClipPtr FloorIsLavaSounds::LoseLife() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|LoseLife", [] {
    pb::Synth synth(307);
    // The cry falls an octave, from 74 to 62, and the vibrato makes it waver. The noise under it
    // starts at the same moment and lasts as long.
    auto ouch = Tone(pb::Waveform::Sawtooth, Note(74), 0.3f, 0.4f, {0.01f, 0.1f, 0.7f, 0.15f}, 0.35f, Note(62));
    ouch.vibratoHz = 7.0f;
    ouch.vibratoCents = 30.0f;
    synth.Add(ouch);
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.3f, 0.25f, {0.02f, 0.2f, 0.3f, 0.2f}, 0.8f));
    return synth.ToClip("lose a life", kEffectPeak);
  });
}

pb::AudioClipPtr FloorIsLavaSounds::PlayerOut() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|PlayerOut", [] {
    pb::Synth synth(308);
    // Four notes step down a semitone at a time, starting at 0, 0.3, 0.6 and 0.9 s. The last is
    // held for 0.7 s, wavers, and slides two semitones further down to 62.
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
      auto note = Tone(pb::Waveform::Sawtooth, Note(notes[i]), i == 3 ? 0.7f : 0.25f, 0.45f, {0.02f, 0.1f, 0.7f, 0.2f}, 0.3f);
      if (i == 3) {
        note.vibratoHz = 5.0f;
        note.vibratoCents = 40.0f;
        note.endFrequency = Note(62);
      }
      synth.Add(note, 0.3f * i);
    }
    return synth.ToClip("player out", kEffectPeak);
  });
}

pb::AudioClipPtr FloorIsLavaSounds::ExtraLife() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|ExtraLife", [] {
    pb::Synth synth(309);
    // The glide rises an octave and arrives at 84, which is also the chord's lowest note. The
    // chord's notes enter at 0.14, 0.19 and 0.24 s, so it opens upward from where the glide ended.
    synth.Add(Tone(pb::Waveform::Sine, Note(72), 0.12f, 0.6f, {0.003f, 0.05f, 0.7f, 0.05f}, 1.0f, Note(84)));
    const int chord[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i)
      synth.Add(Tone(pb::Waveform::Triangle, Note(chord[i]), 0.25f, 0.35f, {0.003f, 0.3f, 0.0f, 0.3f}), 0.14f + 0.05f * i);
    return synth.ToClip("extra life", kEffectPeak);
  });
}

pb::AudioClipPtr FloorIsLavaSounds::Alarm() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaSounds|Alarm", [] {
    pb::Synth synth(310);
    // Three whoops 0.4 s apart, each rising seven semitones in 0.18 s; the rest of each step is
    // the pause between them.
    for (int i = 0; i < 3; ++i) {
      auto up = Tone(pb::Waveform::Square, Note(72), 0.18f, 0.25f, {0.01f, 0.05f, 0.8f, 0.04f}, 0.3f, Note(79));
      synth.Add(up, 0.4f * i);
    }
    return synth.ToClip("lava alarm", kEffectPeak);
  });
}

static pb::AudioClipPtr MakeMusicLoop() {
  pb::SynthSong song;
  song.beatsPerMinute = 132.0f;
  // 32 beats are eight bars of four, about 14.5 s at this tempo. The three tracks below each fill
  // exactly that length, so changing it means changing their loops too.
  song.lengthBeats = 32.0f;
  // A hopping lead over a bass that walks in octaves: Em | C | D | B7, twice, the second
  // time with the tune an octave up at the end.
  pb::SynthTrack lead;
  // The voice's frequency is left at 0 because each note in the track brings its own pitch.
  lead.voice = Tone(pb::Waveform::Square, 0.0f, 0.2f, 0.14f, {0.005f, 0.08f, 0.4f, 0.06f}, 0.4f);
  lead.voice.duty = 0.3f;
  // Each row is pitch, start beat and length in beats. The last note starts at 14 and lasts 2, so
  // the tune fills its 16 beats.
  const float tune[][3] = {{64, 0, 0.5f},  {67, 0.5f, 0.5f}, {71, 1, 1},    {69, 2, 0.5f},  {67, 2.5f, 0.5f},
                           {64, 3, 1},     {64, 4, 0.5f},    {67, 4.5f, 0.5f}, {72, 5, 1},  {71, 6, 0.5f},
                           {69, 6.5f, 0.5f}, {67, 7, 1},    {66, 8, 0.5f},  {69, 8.5f, 0.5f}, {74, 9, 1},
                           {72, 10, 0.5f}, {71, 10.5f, 0.5f}, {69, 11, 1},  {71, 12, 0.5f}, {69, 12.5f, 0.5f},
                           {66, 13, 0.5f}, {63, 13.5f, 0.5f}, {71, 14, 2}};
  // The second pass starts 16 beats later and raises the notes from beat 12 on by an octave: pitch
  // 71 at beat 12 comes back as 83 at beat 28. Lengths are cut to 0.85 so that repeated notes stay
  // separate.
  for (int half = 0; half < 2; ++half)
    for (const auto& n : tune)
      lead.notes.push_back({n[1] + 16.0f * half, n[2] * 0.85f, static_cast<int>(n[0]) + (half && n[1] >= 12 ? 12 : 0), 1.0f});
  pb::SynthTrack bass;
  bass.voice = Tone(pb::Waveform::Triangle, 0.0f, 0.2f, 0.5f, {0.005f, 0.1f, 0.5f, 0.05f});
  // One root for each bar, the four-bar pattern played twice. Odd beats add 12, so the first bar
  // plays 40, 52, 40, 52.
  const int roots[] = {40, 36, 38, 35, 40, 36, 38, 35};
  for (int bar = 0; bar < 8; ++bar)
    for (int beat = 0; beat < 4; ++beat)
      bass.notes.push_back({static_cast<float>(bar * 4 + beat), 0.4f, roots[bar] + (beat % 2 ? 12 : 0), 1.0f});
  pb::SynthTrack hat;
  hat.voice = Tone(pb::Waveform::Noise, 0.0f, 0.03f, 0.12f, {0.001f, 0.03f, 0.0f, 0.02f}, 0.9f);
  // Two hits a beat for 32 beats make 64. Those between the beats are twice as strong as those on
  // them, which gives the hop.
  for (int i = 0; i < 64; ++i) hat.notes.push_back({0.5f * static_cast<float>(i), 0.1f, 0, i % 2 ? 1.0f : 0.5f});
  song.tracks = {lead, bass, hat};
  pb::Synth synth(311);
  return synth.RenderLoop("floor is lava music", song, kLoopPeak);
}

// Made once and kept with the other art (for the run and on disk).
pb::AudioClipPtr FloorIsLavaSounds::MusicLoop() {
  return ArtCache::Made<pb::AudioClip>("sound|FloorIsLavaMusicLoop", MakeMusicLoop);
}

void FloorIsLavaSounds::MakeAhead() {
  // The pointer is captured by value, so each piece of work keeps its own effect after the loop
  // has moved on. The music loop is not in this list, and a new effect is made ahead only once it
  // is added here.
  for (pb::AudioClipPtr (*effect)() : {&Sizzle, &ButtonPress, &RockLaunch, &Splat, &FairyRescue, &EggCrack, &LoseLife,
                                        &PlayerOut, &ExtraLife, &Alarm})
    ArtCache::Ahead([effect] { effect(); });
}
