/*
 * Collects six clips for the counts one to six, reading each from its WAV file and falling back to
 * a synthesised chime for one that does not load.
 */
#include "content/sound/Announcer.h"

#include <string>

#include "content/art/ArtCache.h"
#include "engine/audio/Synth.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Runtime.h"

namespace {

// The recordings ship with the game's data (the build links content/sound/announcer there).
std::string AnnouncerDirectory() { return pb::DataPath("sounds/announcer/"); }

pb::AudioClipPtr Chime(int value) {
  // The value is part of the key, so each count keeps its own chime.
  return ArtCache::Made<pb::AudioClip>("sound|Announcer|Chime|" + std::to_string(value), [value] {
    pb::Synth synth(static_cast<std::uint64_t>(value));
    for (int n = 0; n < value; ++n) {
      pb::SynthTone tone;
      tone.waveform = pb::Waveform::Triangle;
      // Each note is two semitones higher and 0.07 s later: a value of 3 plays 72, 74 and 76.
      tone.frequency = pb::Synth::NoteFrequency(72 + 2 * n);
      tone.duration = 0.06f;
      tone.volume = 0.4f;
      synth.Add(tone, 0.07f * static_cast<float>(n));
    }
    return synth.ToClip("Count " + std::to_string(value), 0.5f);
  });
}

}  // namespace

std::vector<pb::AudioClipPtr> AnnouncerCounts(pb::Runtime& runtime) {
  static const char* const kWords[] = {"one", "two", "three", "four", "five", "six"};
  std::vector<pb::AudioClipPtr> clips;
  bool warned = false;
  for (int value = 1; value <= 6; ++value) {
    std::string path = AnnouncerDirectory() + kWords[value - 1] + ".wav";
    pb::AudioClipResult loaded = pb::AudioClip::FromWav(path);
    if (loaded.clip) {
      clips.push_back(loaded.clip);
      continue;
    }
    // Only the first failure is logged, but each one still adds a clip, so later counts keep their
    // index.
    if (!warned) runtime.log().Warning("announcer: " + loaded.error + "; counting with chimes instead");
    warned = true;
    clips.push_back(Chime(value));
  }
  return clips;
}
