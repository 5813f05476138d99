#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

// The lagoon's sounds, synthesized when the scene is built (the same calls give the same
// samples every time): the two sides' calls when a player joins them, the hot tub's splash,
// and the lagoon's music.
struct LostMermaidSounds {
  // A harp glissando over bubbles, two variants: a player becomes a mermaid.
  static std::vector<pb::AudioClipPtr> MermaidCalls();
  // A brassy "ta-da" with two footsteps, two variants: a player becomes human.
  static std::vector<pb::AudioClipPtr> HumanCalls();
  // A body dropping into warm water.
  static pb::AudioClipPtr HotTubSplash();
  // An easy-going lagoon tune in F major: a marimba lead over a soft bass and ukulele chords.
  static pb::AudioClipPtr MusicLoop();
  // Starts making every effect above (not the music, which MusicWhenReady makes) on the
  // program's workers (ArtCache::Ahead), so the scene being built finds them made.
  static void MakeAhead();
};
