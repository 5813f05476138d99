/*
 * Builds the salon's two effects and its music from synthesized tones. Each public sound goes
 * through ArtCache::Made under its own text key, with a function that describes how to make it. An
 * effect layers tones at offsets in seconds and ends in ToClip; the music fills tracks with notes
 * counted in beats and ends in RenderLoop. MakeAhead queues the effects by calling the same public
 * methods.
 */
#include "content/sound/HairSalonSounds.h"

#include "content/art/ArtCache.h"
#include "engine/audio/Synth.h"

namespace {

// Volumes of single tones set the balance between layers; this peak, handed to ToClip, sets the
// level of the finished effect. These constants and Tone are local, so a change in SoundKit does
// not reach the salon.
constexpr float kEffectPeak = 0.7f;
constexpr float kLoopPeak = 0.45f;

// Fields without a parameter, such as endFrequency and the vibrato, keep SynthTone's defaults
// until a caller sets them on the result. Noise and track voices pass 0 as frequency: noise has no
// pitch, and a voice takes its pitch from each note.
pb::SynthTone Tone(pb::Waveform waveform, float frequency, float duration, float volume, pb::Envelope envelope,
                   float brightness = 1.0f) {
  pb::SynthTone tone;
  tone.waveform = waveform;
  tone.frequency = frequency;
  tone.duration = duration;
  tone.volume = volume;
  tone.envelope = envelope;
  tone.brightness = brightness;
  return tone;
}

}  // namespace

pb::AudioClipPtr HairSalonSounds::Snip() {
  return ArtCache::Made<pb::AudioClip>("sound|HairSalonSounds|Snip", [] {
    pb::Synth synth(301);
    for (int i = 0; i < 2; ++i) {
      // The snips start at 0 and 0.12 s, and each scrape enters 0.02 s after its click, at 0.02
      // and 0.14 s.
      const float at = 0.12f * static_cast<float>(i);
      // A bright metallic click and a short scrape of the blades.
      synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.025f, 0.9f, {0.001f, 0.02f, 0.0f, 0.01f}, 0.9f), at);
      synth.Add(Tone(pb::Waveform::Square, 2600.0f, 0.02f, 0.25f, {0.001f, 0.015f, 0.0f, 0.01f}, 0.5f), at);
      synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.06f, 0.3f, {0.005f, 0.04f, 0.2f, 0.02f}, 0.35f), at + 0.02f);
    }
    return synth.ToClip("scissor snip", kEffectPeak);
  });
}

pb::AudioClipPtr HairSalonSounds::Spray() {
  return ArtCache::Made<pb::AudioClip>("sound|HairSalonSounds|Spray", [] {
    pb::Synth synth(311);
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.6f, 0.8f, {0.02f, 0.1f, 0.7f, 0.2f}, 0.7f));
    auto plop = Tone(pb::Waveform::Sine, 520.0f, 0.12f, 0.6f, {0.002f, 0.08f, 0.2f, 0.05f});
    plop.endFrequency = 180.0f;
    synth.Add(plop, 0.05f);
    return synth.ToClip("whipped cream", kEffectPeak);
  });
}

static pb::AudioClipPtr MakeSalonMusicLoop() {
  pb::SynthSong song;
  song.beatsPerMinute = 104.0f;
  song.lengthBeats = 32.0f;
  pb::SynthTrack keys;
  keys.voice = Tone(pb::Waveform::Triangle, 0.0f, 0.3f, 0.16f, {0.005f, 0.3f, 0.35f, 0.2f}, 0.6f);
  keys.voice.vibratoHz = 4.0f;
  keys.voice.vibratoCents = 6.0f;
  // Fmaj7 | Dm7 | Gm7 | C7, twice; chords on the bossa offbeats.
  const int chords[4][4] = {{53, 57, 60, 64}, {50, 53, 57, 60}, {55, 58, 62, 65}, {48, 52, 55, 58}};
  const float hits[] = {0.0f, 1.5f, 3.0f};
  // Eight bars of four beats fill lengthBeats. Bar 5 takes chord 5 % 4 = 1 (Dm7) at beats 20, 21.5
  // and 23; the last strike of the song ends at beat 31.9, just before the loop point.
  for (int bar = 0; bar < 8; ++bar)
    for (float hit : hits)
      for (int note : chords[bar % 4]) keys.notes.push_back({static_cast<float>(bar * 4) + hit, 0.9f, note, 1.0f});
  pb::SynthTrack lead;
  lead.voice = Tone(pb::Waveform::Sine, 0.0f, 0.2f, 0.22f, {0.01f, 0.12f, 0.6f, 0.12f});
  lead.voice.vibratoHz = 5.0f;
  lead.voice.vibratoCents = 12.0f;
  const float tune[][3] = {{72, 0, 1.5f}, {69, 1.5f, 0.5f}, {67, 2, 1},    {69, 3, 1},    {65, 4, 2},
                           {67, 6, 1},    {69, 7, 1},       {70, 8, 1.5f}, {69, 9.5f, 0.5f}, {67, 10, 2},
                           {64, 12, 1},   {65, 13, 1},      {67, 14, 2},   {72, 16, 1.5f}, {74, 17.5f, 0.5f},
                           {72, 18, 1},   {69, 19, 1},      {65, 20, 2},   {67, 22, 1},   {70, 23, 1},
                           {69, 24, 1.5f}, {67, 25.5f, 0.5f}, {65, 26, 1},  {64, 27, 1},   {65, 28, 3}};
  // Tune rows are {midi note, beat, beats held}, while a note wants start, length, pitch and
  // loudness. Playing 0.9 of the length separates repeated notes: 1.5 beats become 1.35.
  for (const auto& n : tune) lead.notes.push_back({n[1], n[2] * 0.9f, static_cast<int>(n[0]), 1.0f});
  pb::SynthTrack bass;
  bass.voice = Tone(pb::Waveform::Sine, 0.0f, 0.3f, 0.5f, {0.005f, 0.2f, 0.5f, 0.1f});
  const int roots[] = {41, 38, 43, 36};
  for (int bar = 0; bar < 8; ++bar) {
    const int root = roots[bar % 4];
    // Root, fifth, fifth, root: in an F bar 41, 48, 48, 41. Each length stops 0.1 beat short of
    // the next start, so a changed start needs its neighbour's length checked.
    bass.notes.push_back({static_cast<float>(bar * 4), 1.4f, root, 1.0f});
    bass.notes.push_back({static_cast<float>(bar * 4) + 1.5f, 0.4f, root + 7, 1.0f});
    bass.notes.push_back({static_cast<float>(bar * 4) + 2.0f, 1.4f, root + 7, 1.0f});
    bass.notes.push_back({static_cast<float>(bar * 4) + 3.5f, 0.4f, root, 1.0f});
  }
  pb::SynthTrack shaker;
  shaker.voice = Tone(pb::Waveform::Noise, 0.0f, 0.04f, 0.08f, {0.002f, 0.03f, 0.0f, 0.02f}, 0.8f);
  for (int eighth = 0; eighth < 64; ++eighth)
    shaker.notes.push_back({0.5f * static_cast<float>(eighth), 0.05f, 60, eighth % 2 ? 0.6f : 1.0f});
  song.tracks = {keys, lead, bass, shaker};
  pb::Synth synth(321);
  return synth.RenderLoop("hair salon music", song, kLoopPeak);
}

// Made once and kept with the other art (for the run and on disk).
pb::AudioClipPtr HairSalonSounds::SalonMusicLoop() {
  return ArtCache::Made<pb::AudioClip>("sound|SalonMusicLoop", MakeSalonMusicLoop);
}

void HairSalonSounds::MakeAhead() {
  ArtCache::Ahead([] { Snip(); });
  ArtCache::Ahead([] { Spray(); });
}
