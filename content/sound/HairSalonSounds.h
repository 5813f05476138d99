#pragma once
#include "engine/audio/AudioClip.h"

// The salon's sounds, synthesized on the CPU when the scene is built.
struct HairSalonSounds {
  // Two quick scissor snips: a look part is taken.
  static pb::AudioClipPtr Snip();
  // A hiss of hairspray: the whipped cream lands.
  static pb::AudioClipPtr Spray();
  // The salon's music: a bouncy bossa loop in F major on an electric piano and a soft bass.
  static pb::AudioClipPtr SalonMusicLoop();
  // Starts making every effect above (not the music, which MusicWhenReady makes) on the
  // program's workers (ArtCache::Ahead), so the scene being built finds them made.
  static void MakeAhead();
};
