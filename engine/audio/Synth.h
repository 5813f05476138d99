#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pb {

enum class Waveform { Sine, Triangle, Square, Sawtooth, Noise };

// Attack, decay and release in seconds; sustain is the level (0..1) held after the decay.
struct Envelope {
  float attack = 0.005f;  // at least a few ms, or the start clicks
  float decay = 0.05f;
  float sustain = 0.8f;
  float release = 0.05f;
};

struct SynthTone {
  Waveform waveform = Waveform::Sine;
  float frequency = 440.0f;     // Hz when the note starts (ignored by Noise)
  float endFrequency = 0.0f;    // Hz it glides to (exponentially) over the held part; 0: none
  float duration = 0.2f;        // seconds the note is held; the release rings on after it
  float volume = 0.5f;          // peak level, 0..1
  Envelope envelope;
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float duty = 0.5f;            // Square: fraction of each period that is high
  // 0..1: a one-pole low-pass over the tone; 1 leaves it as is. Dull noise is a whoosh,
  // bright noise a hiss or a cymbal.
  float brightness = 1.0f;
};

// One note of a track, in beats from the start of the song.
struct SynthNote {
  float beat = 0.0f;
  float beats = 1.0f;  // how long it is held
  int midiNote = 69;   // 69 = A4 = 440 Hz; ignored by Noise tracks
  float volume = 1.0f; // scales the track's volume
};

// `voice` gives the sound of every note (its frequency and duration come from the notes).
struct SynthTrack {
  SynthTone voice;
  std::vector<SynthNote> notes;
};

struct SynthSong {
  float beatsPerMinute = 120.0f;
  float lengthBeats = 16.0f;
  std::vector<SynthTrack> tracks;
};

// Makes the game's sounds from nothing: tones, noise, envelopes, chords and songs are
// summed into one growing mono buffer at 48 kHz, which becomes a clip. Noise comes from the
// synth's own seeded generator, so the same calls always give the same samples.
class Synth {
 public:
  static constexpr int kSampleRate = 48000;

  explicit Synth(std::uint64_t seed = 1);

  // Adds the tone starting at `startSeconds`, growing the buffer to hold its release.
  void Add(const SynthTone& tone, float startSeconds = 0.0f);
  // The tone once per frequency; each note `strumSeconds` after the one before.
  void AddChord(const SynthTone& tone, const std::vector<float>& frequencies, float startSeconds = 0.0f,
                float strumSeconds = 0.0f);
  void AddSong(const SynthSong& song, float startSeconds = 0.0f);
  // Makes the buffer at least `seconds` long (trailing silence).
  void ExtendTo(float seconds);
  void Clear() { buffer_.clear(); }

  float duration() const { return static_cast<float>(buffer_.size()) / kSampleRate; }
  const std::vector<float>& samples() const { return buffer_; }
  // A mono clip of the buffer. `peak` > 0 scales it so its loudest sample has that level.
  AudioClipPtr ToClip(const std::string& name, float peak = 0.0f) const;

  // Exactly the song's length, with the tails of notes that ring past the end folded onto
  // the start, so a looping source repeats it without a gap or a click. Leaves the
  // buffer as it was.
  AudioClipPtr RenderLoop(const std::string& name, const SynthSong& song, float peak = 0.0f);

  static float NoteFrequency(int midiNote);
  static float SecondsPerBeat(const SynthSong& song);

 private:
  float NextNoise();
  std::vector<float> buffer_;
  std::uint64_t noiseState_;
};

}  // namespace pb
