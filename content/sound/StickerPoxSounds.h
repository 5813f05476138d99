#pragma once
#include "engine/audio/AudioClip.h"

// The backyard board's own sounds, synthesized when the scene is built (the same calls give
// the same samples every time).
struct StickerPoxSounds {
  // A bouncy ukulele-and-glockenspiel loop in G major for the garden.
  static pb::AudioClipPtr BackyardMusicLoop();
  // The turkey video's soundtrack: a funky beat at 120 beats a minute with gobbles on the
  // off-beats, `seconds` long (its last notes ring a moment longer).
  static pb::AudioClipPtr TurkeyDance(float seconds);
  // A sticker torn off the skin: a short ripping hiss that falls.
  static pb::AudioClipPtr StickerPeel();
  // Starts making every effect above (not the music, which MusicWhenReady makes) on the
  // program's workers (ArtCache::Ahead), so the scene being built finds them made.
  static void MakeAhead();
};
