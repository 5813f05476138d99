/*
 * Synthesizes the lagoon's calls, its splash and its music. The calls come as lists of two
 * variants, each variant cached by ArtCache::Made under its own key, while the splash and the
 * music are single clips. Effects layer tones in seconds, with Bubbles adding the same underwater
 * texture to both the mermaid calls and the splash; the music is written as tracks in beats and
 * rendered as a loop. MakeAhead queues the effects by calling the public methods.
 */
#include "content/sound/LostMermaidSounds.h"

#include <string>

#include "content/art/ArtCache.h"
#include "content/sound/SoundKit.h"

namespace {

using SoundKit::kEffectPeak;
using SoundKit::kLoopPeak;
using SoundKit::Note;
using SoundKit::Tone;

constexpr pb::Envelope kHarp{0.003f, 0.5f, 0.0f, 0.3f};
constexpr pb::Envelope kBrass{0.03f, 0.12f, 0.75f, 0.15f};
constexpr pb::Envelope kMarimba{0.002f, 0.22f, 0.0f, 0.12f};

// Adds its tones to the caller's synth, so they are levelled together with the rest of that clip.
// Pitches cycle through three steps: with base 420 they start at 420, 491 and 563 Hz, then repeat.
// Bubbles are 0.07 s apart, so a count of 6 from 0.05 s puts the last at 0.4 s; a count of 0 adds
// nothing.
void Bubbles(pb::Synth& synth, float start, int count, float base) {
  for (int i = 0; i < count; ++i) {
    auto bubble = Tone(pb::Waveform::Sine, base * (1.0f + 0.17f * static_cast<float>(i % 3)), 0.04f, 0.35f,
                       {0.002f, 0.03f, 0.2f, 0.03f});
    // Relative to the start pitch, so every bubble rises by the same interval: 420 Hz ends at 1092
    // Hz.
    bubble.endFrequency = bubble.frequency * 2.6f;
    synth.Add(bubble, start + 0.07f * static_cast<float>(i));
  }
}

}  // namespace

std::vector<pb::AudioClipPtr> LostMermaidSounds::MermaidCalls() {
  std::vector<pb::AudioClipPtr> clips;
  // Up an F major pentatonic, the second call a third higher.
  const int scales[2][6] = {{65, 67, 69, 72, 74, 77}, {69, 72, 74, 77, 79, 81}};
  // The second call has its own row because a pentatonic scale has uneven steps: 65 to 69 is four
  // semitones, 67 to 72 is five. Adding a fixed shift to the first row would leave the scale.
  for (int v = 0; v < 2; ++v) {
    // The key counts variants from 0, the clip name below from 1.
    clips.push_back(ArtCache::Made<pb::AudioClip>("sound|LostMermaidSounds|MermaidCall|" + std::to_string(v), [&] {
      pb::Synth synth(301 + static_cast<std::uint64_t>(v));
      for (int i = 0; i < 6; ++i)
        synth.Add(Tone(pb::Waveform::Triangle, Note(scales[v][i]), 0.1f, 0.55f, kHarp), 0.055f * static_cast<float>(i));
      // One step after the sixth note (6 * 0.055 = 0.33 s), an octave above the top of the run: 89
      // for the first call, 93 for the second.
      synth.Add(Tone(pb::Waveform::Sine, Note(scales[v][5] + 12), 0.5f, 0.18f, {0.01f, 0.6f, 0.0f, 0.4f}), 0.33f);
      Bubbles(synth, 0.05f, 6, 420.0f + 60.0f * static_cast<float>(v));
      return synth.ToClip("mermaid call " + std::to_string(v + 1), kEffectPeak);
    }));
  }
  return clips;
}

std::vector<pb::AudioClipPtr> LostMermaidSounds::HumanCalls() {
  std::vector<pb::AudioClipPtr> clips;
  for (int v = 0; v < 2; ++v) {
    clips.push_back(ArtCache::Made<pb::AudioClip>("sound|LostMermaidSounds|HumanCall|" + std::to_string(v), [&] {
      pb::Synth synth(311 + static_cast<std::uint64_t>(v));
      // Two stomps on the sand.
      for (int s = 0; s < 2; ++s) {
        auto stomp = Tone(pb::Waveform::Sine, 150.0f, 0.05f, 0.8f, {0.002f, 0.08f, 0.0f, 0.05f});
        stomp.endFrequency = 60.0f;
        // The stomps land at 0 and 0.16 s, each with a dull burst of noise at the same moment for
        // the sand.
        synth.Add(stomp, 0.16f * static_cast<float>(s));
        synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.04f, 0.3f, {0.002f, 0.05f, 0.0f, 0.04f}, 0.15f), 0.16f * static_cast<float>(s));
      }
      // Ta-da: a short note up to a held major chord.
      const int root = v == 0 ? 60 : 62;
      // Everything is counted from root, so a variant differs only in key: root 60 gives a pickup
      // of 67 and the chord 72, 76, 79; root 62 gives 69 and 74, 78, 81. The pickup ends at 0.42
      // s, just before the chord at 0.44 s.
      auto pickup = Tone(pb::Waveform::Sawtooth, Note(root + 7), 0.08f, 0.3f, kBrass, 0.35f);
      synth.Add(pickup, 0.34f);
      auto chord = Tone(pb::Waveform::Sawtooth, 0.0f, 0.45f, 0.25f, kBrass, 0.35f);
      chord.vibratoHz = 5.0f;
      chord.vibratoCents = 12.0f;
      synth.AddChord(chord, {Note(root + 12), Note(root + 16), Note(root + 19)}, 0.44f);
      return synth.ToClip("human call " + std::to_string(v + 1), kEffectPeak);
    }));
  }
  return clips;
}

pb::AudioClipPtr LostMermaidSounds::HotTubSplash() {
  return ArtCache::Made<pb::AudioClip>("sound|HotTubSplash", [] {
    pb::Synth synth(321);
    // The plop, then the spray falling back, then a few bubbles.
    auto plop = Tone(pb::Waveform::Sine, 260.0f, 0.06f, 0.8f, {0.002f, 0.1f, 0.0f, 0.06f});
    plop.endFrequency = 90.0f;
    synth.Add(plop);
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.3f, 0.7f, {0.005f, 0.2f, 0.4f, 0.35f}, 0.45f), 0.01f);
    // The brighter second spray overlaps the first, and the bubbles start at 0.45 s while it is
    // still sounding, so the splash has no gap between its stages.
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.4f, 0.25f, {0.05f, 0.2f, 0.3f, 0.4f}, 0.8f), 0.15f);
    Bubbles(synth, 0.45f, 5, 380.0f);
    return synth.ToClip("hot tub splash", kEffectPeak);
  });
}

pb::AudioClipPtr LostMermaidSounds::MusicLoop() {
  // Made once per run: a second game of the lagoon finds it kept.
  return ArtCache::Made<pb::AudioClip>("sound|LagoonMusic", [] {
    pb::SynthSong song;
    song.beatsPerMinute = 96.0f;
    song.lengthBeats = 32.0f;
    // F | Dm | Bb | C, twice; the second time ending back home on F.
    pb::SynthTrack lead;
    lead.voice = Tone(pb::Waveform::Triangle, 0.0f, 0.2f, 0.3f, kMarimba);
    // (midi note, beat, beats held)
    const float tune[][3] = {{72, 0, 1},     {69, 1, 0.5f},  {72, 1.5f, 0.5f}, {77, 2, 1.5f}, {76, 3.5f, 0.5f},
                             {74, 4, 1},     {69, 5, 1},     {74, 6, 0.5f},    {72, 6.5f, 1.5f},
                             {70, 8, 1},     {74, 9, 0.5f},  {77, 9.5f, 1},    {74, 10.5f, 0.5f}, {70, 11, 1},
                             {72, 12, 1},    {76, 13, 0.5f}, {79, 13.5f, 1},   {76, 14.5f, 1.5f},
                             {77, 16, 1},    {76, 17, 0.5f}, {74, 17.5f, 0.5f}, {72, 18, 2},
                             {74, 20, 1},    {72, 21, 0.5f}, {69, 21.5f, 0.5f}, {65, 22, 2},
                             {70, 24, 1},    {69, 25, 0.5f}, {67, 25.5f, 0.5f}, {70, 26, 1.5f}, {72, 27.5f, 0.5f},
                             {69, 28, 1},    {67, 29, 1},    {65, 30, 2}};
    for (const auto& n : tune)
      for (float echo : {0.0f, 0.5f}) {
        // Marimba notes die away; a held note is struck again half a beat on, softer.
        if (echo > 0.0f && n[2] < 1.0f) continue;
        // The held length only decides whether there is an echo; each strike itself lasts 0.4
        // beat. The first row (72, beat 0, one beat) sounds at 0 and again at 0.5, while a
        // half-beat note is struck once, since its echo would fall on the next note's start.
        lead.notes.push_back({n[1] + echo, 0.4f, static_cast<int>(n[0]), echo > 0.0f ? 0.45f : 1.0f});
      }
    pb::SynthTrack bass;
    bass.voice = Tone(pb::Waveform::Sine, 0.0f, 0.2f, 0.5f, {0.01f, 0.2f, 0.5f, 0.15f});
    const int roots[] = {41, 38, 46, 36, 41, 38, 46, 36};
    for (int bar = 0; bar < 8; ++bar) {
      bass.notes.push_back({static_cast<float>(bar * 4), 1.4f, roots[bar], 1.0f});
      // The fifth comes on the third beat, a little softer than the root; the Bb bar plays 46,
      // then 53.
      bass.notes.push_back({static_cast<float>(bar * 4 + 2), 1.4f, roots[bar] + 7, 0.8f});
    }
    pb::SynthTrack ukulele;
    ukulele.voice = Tone(pb::Waveform::Triangle, 0.0f, 0.15f, 0.1f, {0.003f, 0.18f, 0.0f, 0.1f}, 0.6f);
    const int chords[][3] = {{65, 69, 72}, {62, 65, 69}, {62, 65, 70}, {64, 67, 72},
                             {65, 69, 72}, {62, 65, 69}, {62, 65, 70}, {64, 67, 72}};
    // Each chord is strummed from its lowest note up, 0.012 beat per string. At 96 beats per
    // minute that is 7.5 ms, so the third note comes 15 ms after the first.
    for (int bar = 0; bar < 8; ++bar)
      for (float off : {1.0f, 2.5f, 3.0f})
        for (int k = 0; k < 3; ++k)
          ukulele.notes.push_back({static_cast<float>(bar * 4) + off + 0.012f * static_cast<float>(k), 0.2f,
                                   chords[bar][k], 1.0f});
    // A shaker on the off-beats.
    pb::SynthTrack shaker;
    shaker.voice = Tone(pb::Waveform::Noise, 0.0f, 0.03f, 0.06f, {0.005f, 0.04f, 0.0f, 0.03f}, 0.9f);
    // The last shake falls at 31.5, inside the 32 beats of the loop.
    for (int beat = 0; beat < 32; ++beat) shaker.notes.push_back({static_cast<float>(beat) + 0.5f, 0.05f, 69, 1.0f});
    song.tracks = {lead, bass, ukulele, shaker};
    pb::Synth synth(331);
    return synth.RenderLoop("lagoon music", song, kLoopPeak);
  });
}

// Each list of calls is one job that makes both variants. The lists themselves are thrown away,
// and a later call builds a new list from the cached clips.
void LostMermaidSounds::MakeAhead() {
  ArtCache::Ahead([] { MermaidCalls(); });
  ArtCache::Ahead([] { HumanCalls(); });
  ArtCache::Ahead([] { HotTubSplash(); });
}
