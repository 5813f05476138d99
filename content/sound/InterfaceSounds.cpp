/*
 * Synthesizes the interface effects, the winner's fanfare and two scenes' music. Every clip is
 * requested from ArtCache::Made by a text key, with a lambda that builds it: effects add tones to
 * a Synth at offsets in seconds and finish in ToClip, loops write tracks of notes in beats and
 * finish in RenderLoop. The keys share one cache with the other sound files, so a new one has to
 * differ from all of theirs. MakeAhead calls the public methods on the workers, which leaves their
 * clips in that cache.
 */
#include "content/sound/InterfaceSounds.h"

#include <string>

#include "content/art/ArtCache.h"
#include "content/sound/SoundKit.h"
#include "engine/audio/Synth.h"

namespace {

using SoundKit::kEffectPeak;
using SoundKit::kLoopPeak;
using SoundKit::Note;
using SoundKit::Tone;

constexpr pb::Envelope kPluck{0.002f, 0.08f, 0.0f, 0.05f};
// Shared by the single notes of the fanfare's opening; the held chord that closes it has an
// envelope of its own.
constexpr pb::Envelope kBrass{0.03f, 0.15f, 0.7f, 0.15f};

}  // namespace

pb::AudioClipPtr InterfaceSounds::Click(int variant) {
  // The variant is part of the key, since each one is a separate clip; without it the first
  // variant made would answer for the others. The lambda holds variant by reference, so it must
  // run before this call returns.
  return ArtCache::Made<pb::AudioClip>("sound|Click|" + std::to_string(variant), [&] {
    pb::Synth synth(11 + static_cast<std::uint64_t>(variant));
    // Variants 0, 1 and 2 tap at 1400, 1484 and 1568 Hz. The remainder wraps larger numbers, so
    // variant 3 has the pitch of variant 0 again, though it keeps its own key, clip name and Synth
    // argument.
    const float pitch = 1.0f + 0.06f * static_cast<float>(variant % 3);
    synth.Add(Tone(pb::Waveform::Triangle, 1400.0f * pitch, 0.01f, 0.8f, {0.001f, 0.03f, 0.0f, 0.02f}));
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.008f, 0.4f, {0.001f, 0.01f, 0.0f, 0.01f}, 0.5f));
    return synth.ToClip("ui click " + std::to_string(variant), kEffectPeak);
  });
}

pb::AudioClipPtr InterfaceSounds::Pop(int variant) {
  return ArtCache::Made<pb::AudioClip>("sound|Pop|" + std::to_string(variant), [&] {
    pb::Synth synth(21 + static_cast<std::uint64_t>(variant));
    const float pitch = 1.0f + 0.08f * static_cast<float>(variant % 3);
    auto tone = Tone(pb::Waveform::Sine, 320.0f * pitch, 0.05f, 0.9f, {0.002f, 0.04f, 0.3f, 0.04f});
    // Both ends of the glide are scaled by the same pitch, so the rise covers the same interval in
    // each variant: 320 to 980 Hz for variant 0, about 346 to 1058 Hz for variant 1.
    tone.endFrequency = 980.0f * pitch;
    synth.Add(tone);
    return synth.ToClip("ui pop " + std::to_string(variant), kEffectPeak);
  });
}

std::vector<pb::AudioClipPtr> InterfaceSounds::Clicks() { return {Click(0), Click(1), Click(2)}; }

std::vector<pb::AudioClipPtr> InterfaceSounds::Pops() { return {Pop(0), Pop(1), Pop(2)}; }

pb::AudioClipPtr InterfaceSounds::Whoosh() {
  return ArtCache::Made<pb::AudioClip>("sound|Whoosh", [&] {
    pb::Synth synth(31);
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.25f, 0.8f, {0.15f, 0.1f, 0.6f, 0.25f}, 0.12f));
    // A thinner, brighter layer of air joins 0.05 s after the dull one, so the breath opens up as
    // it swells.
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.15f, 0.3f, {0.2f, 0.05f, 0.5f, 0.15f}, 0.3f), 0.05f);
    return synth.ToClip("whoosh", kEffectPeak);
  });
}

pb::AudioClipPtr InterfaceSounds::Coin() {
  return ArtCache::Made<pb::AudioClip>("sound|Coin", [&] {
    pb::Synth synth(41);
    auto first = Tone(pb::Waveform::Square, Note(83), 0.07f, 0.5f, {0.002f, 0.02f, 0.8f, 0.01f}, 0.6f);  // B5
    auto second = Tone(pb::Waveform::Square, Note(88), 0.3f, 0.5f, {0.002f, 0.3f, 0.0f, 0.1f}, 0.6f);   // E6
    synth.Add(first);
    // Starts exactly when the first note's 0.07 s are over. The shimmer shares this start and sits
    // an octave above (100 against 88), so a new length for the first note means moving both.
    synth.Add(second, 0.07f);
    synth.Add(Tone(pb::Waveform::Sine, Note(100), 0.2f, 0.15f, {0.002f, 0.2f, 0.0f, 0.1f}), 0.07f);  // shimmer
    return synth.ToClip("coin", kEffectPeak);
  });
}

pb::AudioClipPtr InterfaceSounds::TurnChime() {
  return ArtCache::Made<pb::AudioClip>("sound|TurnChime", [&] {
    pb::Synth synth(51);
    const int notes[] = {72, 76, 79, 84};  // C major, up to the octave
    for (int i = 0; i < 4; ++i)
      synth.Add(Tone(pb::Waveform::Triangle, Note(notes[i]), 0.12f, 0.6f, {0.002f, 0.25f, 0.0f, 0.15f}),
                0.07f * static_cast<float>(i));
    // Starts with the last arpeggio note (3 * 0.07 = 0.21 s) and rings an octave above it, 96 over
    // 84. A different spacing in the loop has to be carried over to this offset by hand.
    synth.Add(Tone(pb::Waveform::Sine, Note(96), 0.3f, 0.12f, {0.005f, 0.3f, 0.0f, 0.2f}), 0.21f);
    return synth.ToClip("next turn", kEffectPeak);
  });
}

pb::AudioClipPtr InterfaceSounds::SkippedTurn() {
  return ArtCache::Made<pb::AudioClip>("sound|SkippedTurn", [&] {
    pb::Synth synth(61);
    auto thud = Tone(pb::Waveform::Sine, 110.0f, 0.12f, 0.9f, {0.002f, 0.15f, 0.0f, 0.1f});
    // Falling a full octave, from 110 to 55 Hz, gives the thud its weight.
    thud.endFrequency = 55.0f;
    synth.Add(thud);
    synth.Add(Tone(pb::Waveform::Noise, 0.0f, 0.05f, 0.5f, {0.001f, 0.06f, 0.0f, 0.04f}, 0.25f));
    // Chains: a few bright metallic ticks.
    const float ticks[] = {0.12f, 0.19f, 0.23f, 0.31f};
    // The ticks are unevenly spaced, and each is pitched by its own time: 2348 Hz at 0.12 s up to
    // 2424 Hz at 0.31 s. The small differences keep them from sounding like one repeated click.
    for (float at : ticks)
      synth.Add(Tone(pb::Waveform::Square, 2300.0f + 400.0f * at, 0.01f, 0.25f, {0.001f, 0.04f, 0.0f, 0.03f}, 0.7f), at);
    return synth.ToClip("skipped turn", kEffectPeak);
  });
}

pb::AudioClipPtr InterfaceSounds::FanfareIntro() {
  return ArtCache::Made<pb::AudioClip>("sound|FanfareIntro", [&] {
    pb::Synth synth(71);
    // Lengths are given in steps of 0.15 s: 0.8 becomes 0.12 s, 3.0 becomes 0.45 s. The factor
    // repeats the value of step below, so a change of tempo has to touch both, and the 0.6 s
    // advances as well.
    auto brass = [](int midi, float beats) {
      return Tone(pb::Waveform::Sawtooth, Note(midi), beats * 0.15f, 0.35f, kBrass, 0.35f);
    };
    // Da-da-da daaa, da-da-da daaaaa: G4 G4 G4 C5, E5 E5 E5 G5, then a held C major chord.
    const float step = 0.15f;
    int pickup[] = {67, 67, 67};
    // Running start time in seconds. The pickups fall at 0, 0.15 and 0.3 and the C5 at 0.45; the
    // second group starts at 1.05, the G5 at 1.5 and the closing chord at 2.1.
    float t = 0.0f;
    for (int n : pickup) {
      synth.Add(brass(n, 0.8f), t);
      t += step;
    }
    synth.Add(brass(72, 3.0f), t);
    // Four steps for a note held for three, which leaves one step of 0.15 s for it to die away
    // before the next entry.
    t += 0.6f;
    int second[] = {76, 76, 76};
    for (int n : second) {
      synth.Add(brass(n, 0.8f), t);
      t += step;
    }
    synth.Add(brass(79, 3.0f), t);
    t += 0.6f;
    // The frequency stays 0 because AddChord is given the pitches; this tone only lends its shape,
    // volume and vibrato to the four notes.
    pb::SynthTone chord = Tone(pb::Waveform::Sawtooth, 0.0f, 1.1f, 0.25f, {0.04f, 0.3f, 0.6f, 0.5f}, 0.3f);
    chord.vibratoHz = 5.0f;
    chord.vibratoCents = 12.0f;
    synth.AddChord(chord, {Note(60), Note(64), Note(67), Note(72)}, t);
    // Timpani under the last chord.
    auto drum = Tone(pb::Waveform::Sine, 98.0f, 0.3f, 0.7f, {0.002f, 0.4f, 0.0f, 0.3f});
    drum.endFrequency = 80.0f;
    // Nothing has advanced t since the chord was added, so the drum lands together with it.
    synth.Add(drum, t);
    return synth.ToClip("fanfare intro", kEffectPeak);
  });
}

pb::AudioClipPtr InterfaceSounds::FanfareLoop() {
  return ArtCache::Made<pb::AudioClip>("sound|FanfareLoop", [&] {
    pb::SynthSong song;
    song.beatsPerMinute = 132.0f;
    song.lengthBeats = 16.0f;
    pb::SynthTrack lead;
    // The voice describes the timbre only. Pitch, start and length come with each note pushed
    // below, which is why the frequency is 0.
    lead.voice = Tone(pb::Waveform::Square, 0.0f, 0.2f, 0.22f, {0.01f, 0.1f, 0.6f, 0.1f}, 0.45f);
    lead.voice.duty = 0.3f;
    // A victory march over I - IV - V - I.
    const int melody[][2] = {{72, 0}, {76, 1}, {79, 2}, {76, 3}, {77, 4}, {81, 5}, {84, 6}, {81, 7},
                             {79, 8}, {83, 9}, {86, 10}, {83, 11}, {84, 12}, {79, 13}, {76, 14}, {72, 15}};
    // Rows are {midi note, beat}, one note on each of the 16 beats. Sounding for 0.8 of a beat
    // keeps the march detached.
    for (const auto& n : melody) lead.notes.push_back({static_cast<float>(n[1]), 0.8f, n[0], 1.0f});
    pb::SynthTrack bass;
    bass.voice = Tone(pb::Waveform::Triangle, 0.0f, 0.2f, 0.4f, {0.005f, 0.1f, 0.7f, 0.08f});
    const int roots[] = {48, 53, 55, 48};
    // Even beats play the root and odd beats the fifth, seven semitones up: the F bar gives 53,
    // 60, 53, 60. Four bars of four beats match lengthBeats, so a longer song needs more roots and
    // a higher bar count.
    for (int bar = 0; bar < 4; ++bar)
      for (int beat = 0; beat < 4; ++beat)
        bass.notes.push_back({static_cast<float>(bar * 4 + beat), 0.5f, roots[bar] + (beat % 2 ? 7 : 0), 1.0f});
    pb::SynthTrack drums;
    drums.voice = Tone(pb::Waveform::Noise, 0.0f, 0.03f, 0.18f, {0.001f, 0.05f, 0.0f, 0.03f}, 0.8f);
    // Thirty-two half beats cover the 16 beats, the last hit at 15.5. Even ones fall on the beat
    // at full strength, odd ones between beats at half.
    for (int half = 0; half < 32; ++half)
      drums.notes.push_back({static_cast<float>(half) * 0.5f, 0.1f, 60, half % 2 ? 0.5f : 1.0f});
    song.tracks = {lead, bass, drums};
    pb::Synth synth(81);
    return synth.RenderLoop("fanfare loop", song, kLoopPeak);
  });
}

pb::AudioClipPtr InterfaceSounds::PirateMusicLoop() {
  return ArtCache::Made<pb::AudioClip>("sound|PirateMusicLoop", [&] {
    pb::SynthSong song;
    song.beatsPerMinute = 112.0f;
    song.lengthBeats = 32.0f;
    // A shanty in D minor: a plucked fiddle-like lead, an oom-pah bass and a squeezebox chord.
    pb::SynthTrack lead;
    lead.voice = Tone(pb::Waveform::Sawtooth, 0.0f, 0.2f, 0.2f, {0.01f, 0.12f, 0.5f, 0.08f}, 0.3f);
    lead.voice.vibratoHz = 5.5f;
    lead.voice.vibratoCents = 10.0f;
    // (midi note, beat, beats held)
    const float tune[][3] = {{62, 0, 1},   {65, 1, 0.5f}, {64, 1.5f, 0.5f}, {62, 2, 1},  {69, 3, 1},
                             {67, 4, 1},   {65, 5, 0.5f}, {64, 5.5f, 0.5f}, {65, 6, 1},  {62, 7, 1},
                             {60, 8, 1},   {64, 9, 0.5f}, {62, 9.5f, 0.5f}, {60, 10, 1}, {67, 11, 1},
                             {65, 12, 1},  {64, 13, 1},   {60, 14, 2},      {62, 16, 1}, {65, 17, 0.5f},
                             {64, 17.5f, 0.5f}, {62, 18, 1}, {69, 19, 1},   {70, 20, 1}, {69, 21, 0.5f},
                             {67, 21.5f, 0.5f}, {65, 22, 1}, {67, 23, 1},   {69, 24, 1}, {65, 25, 1},
                             {64, 26, 1},  {61, 27, 1},   {62, 28, 3}};
    // The table mixes whole and half beats, so it holds floats and the midi note is cast back to
    // int. At 0.9 of its length the final note, from beat 28, ends at 30.7 and leaves a short rest
    // before the loop repeats.
    for (const auto& n : tune)
      lead.notes.push_back({n[1], n[2] * 0.9f, static_cast<int>(n[0]), 1.0f});
    pb::SynthTrack bass;
    bass.voice = Tone(pb::Waveform::Triangle, 0.0f, 0.2f, 0.45f, {0.005f, 0.12f, 0.5f, 0.08f});
    // Dm | Dm | C | C | Dm | Dm | A | Dm, two beats of oom-pah per bar of four.
    const int roots[] = {38, 38, 36, 36, 38, 38, 33, 38};
    for (int bar = 0; bar < 8; ++bar)
      for (int beat = 0; beat < 4; ++beat)
        bass.notes.push_back({static_cast<float>(bar * 4 + beat), 0.45f, roots[bar] + (beat % 2 ? 7 : 0), 1.0f});
    pb::SynthTrack squeezebox;
    squeezebox.voice = Tone(pb::Waveform::Square, 0.0f, 0.2f, 0.08f, {0.02f, 0.1f, 0.7f, 0.1f}, 0.25f);
    squeezebox.voice.duty = 0.4f;
    // These two tables run parallel to roots, one entry per bar, and all three must change
    // together. Bar 6 is the A chord: root 33 with 49 and 52 above it, where 49 is the C sharp
    // that the lead also touches (61) on beat 27.
    const int thirds[] = {53, 53, 52, 52, 53, 53, 49, 53};
    const int fifths[] = {57, 57, 55, 55, 57, 57, 52, 57};
    // The chord answers on beats 1 and 3 of the bar, counted from 0, together with the bass's
    // fifth; in bar 2 that is beats 9 and 11.
    for (int bar = 0; bar < 8; ++bar)
      for (int off : {1, 3}) {
        squeezebox.notes.push_back({static_cast<float>(bar * 4 + off), 0.4f, thirds[bar], 1.0f});
        squeezebox.notes.push_back({static_cast<float>(bar * 4 + off), 0.4f, fifths[bar], 1.0f});
      }
    song.tracks = {lead, bass, squeezebox};
    pb::Synth synth(91);
    return synth.RenderLoop("pirate island music", song, kLoopPeak);
  });
}

pb::AudioClipPtr InterfaceSounds::MenuMusicLoop() {
  return ArtCache::Made<pb::AudioClip>("sound|MenuMusicLoop", [&] {
    pb::SynthSong song;
    song.beatsPerMinute = 120.0f;
    song.lengthBeats = 32.0f;
    // A marimba-like lead over a walking bass and off-beat chord stabs: G | Em | C | D.
    pb::SynthTrack lead;
    lead.voice = Tone(pb::Waveform::Triangle, 0.0f, 0.2f, 0.28f, {0.005f, 0.18f, 0.2f, 0.12f});
    const float tune[][3] = {{67, 0, 1},    {71, 1, 0.5f}, {74, 1.5f, 0.5f}, {71, 2, 1},     {67, 3, 1},
                             {64, 4, 1},    {67, 5, 0.5f}, {71, 5.5f, 0.5f}, {67, 6, 1},     {64, 7, 1},
                             {60, 8, 1},    {64, 9, 0.5f}, {67, 9.5f, 0.5f}, {72, 10, 1},    {71, 11, 1},
                             {69, 12, 1},   {66, 13, 1},   {69, 14, 1},      {74, 15, 1},    {79, 16, 1},
                             {78, 17, 0.5f}, {76, 17.5f, 0.5f}, {74, 18, 1}, {71, 19, 1},    {71, 20, 1},
                             {72, 21, 0.5f}, {71, 21.5f, 0.5f}, {67, 22, 2}, {72, 24, 1},    {76, 25, 1},
                             {74, 26, 1},   {72, 27, 1},   {71, 28, 1},      {69, 29, 1},    {67, 30, 2}};
    // The last tune row starts on beat 30 and is held for two, so it reaches exactly to
    // lengthBeats; at 0.85 it sounds for 1.7 beats and stops at 31.7.
    for (const auto& n : tune) lead.notes.push_back({n[1], n[2] * 0.85f, static_cast<int>(n[0]), 1.0f});
    pb::SynthTrack bass;
    bass.voice = Tone(pb::Waveform::Sine, 0.0f, 0.2f, 0.5f, {0.005f, 0.1f, 0.6f, 0.08f});
    const int roots[] = {43, 40, 36, 38, 43, 40, 36, 38};
    // Only the third beat of a bar moves to the fifth, so the G bar plays 43, 43, 50, 43.
    for (int bar = 0; bar < 8; ++bar)
      for (int beat = 0; beat < 4; ++beat)
        bass.notes.push_back({static_cast<float>(bar * 4 + beat), 0.8f, roots[bar] + (beat == 2 ? 7 : 0), 1.0f});
    pb::SynthTrack stabs;
    stabs.voice = Tone(pb::Waveform::Square, 0.0f, 0.2f, 0.06f, {0.01f, 0.08f, 0.3f, 0.06f}, 0.35f);
    // One row per bar, in step with roots. The C and D chords are inverted (55, 60, 64 and 54, 57,
    // 62), which keeps all the stabs between 52 and 64, below most of the lead.
    const int chords[][3] = {{55, 59, 62}, {52, 55, 59}, {55, 60, 64}, {54, 57, 62},
                             {55, 59, 62}, {52, 55, 59}, {55, 60, 64}, {54, 57, 62}};
    // Each stab falls halfway between two bass notes and lasts 0.3 beat, so it is over before the
    // next beat; bar 7 ends with one at 31.5.
    for (int bar = 0; bar < 8; ++bar)
      for (float off : {0.5f, 1.5f, 2.5f, 3.5f})
        for (int note : chords[bar]) stabs.notes.push_back({static_cast<float>(bar * 4) + off, 0.3f, note, 1.0f});
    song.tracks = {lead, bass, stabs};
    pb::Synth synth(17);
    return synth.RenderLoop("menu music", song, kLoopPeak);
  });
}

// The returned clips are dropped; the calls count for what they leave in ArtCache. Clicks and Pops
// make their three variants within one job each, and Click(3) lies outside Clicks, so it needs its
// own. FanfareLoop is queued here too, unlike the pirate and menu loops.
void InterfaceSounds::MakeAhead() {
  ArtCache::Ahead([] { Clicks(); });
  ArtCache::Ahead([] { Pops(); });
  ArtCache::Ahead([] { Click(3); });
  ArtCache::Ahead([] { Whoosh(); });
  ArtCache::Ahead([] { Coin(); });
  ArtCache::Ahead([] { TurnChime(); });
  ArtCache::Ahead([] { SkippedTurn(); });
  ArtCache::Ahead([] { FanfareIntro(); });
  ArtCache::Ahead([] { FanfareLoop(); });
}
