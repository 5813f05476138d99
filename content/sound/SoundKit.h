#pragma once
#include "engine/audio/Synth.h"

// Shorthands the synthesized sounds of the scenes are written with.
namespace SoundKit {

// Effects peak here, loops a little lower: music sits under the effects.
constexpr float kEffectPeak = 0.7f;
constexpr float kLoopPeak = 0.5f;

inline pb::SynthTone Tone(pb::Waveform waveform, float frequency, float duration, float volume, pb::Envelope envelope,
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

inline float Note(int midi) { return pb::Synth::NoteFrequency(midi); }

}  // namespace SoundKit
