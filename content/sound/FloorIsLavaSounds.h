#pragma once
#include "engine/audio/AudioClip.h"

// The sounds of the floor-is-lava room, synthesized when the scene is built (the same calls
// give the same samples every time), at the interface sounds' common peak.
struct FloorIsLavaSounds {
  // Hot lava meeting something cold: a bright hiss that fades (the die in the pool).
  static pb::AudioClipPtr Sizzle();
  // The big button going down: a heavy clunk and a klaxon's two notes.
  static pb::AudioClipPtr ButtonPress();
  // The lava lamp spitting rocks: a deep boom under a rising whoosh.
  static pb::AudioClipPtr RockLaunch();
  // A rock bursting on a tile: a wet thump and a short sizzle.
  static pb::AudioClipPtr Splat();
  // The fairy carrying a player to safety: a sparkling run up two octaves.
  static pb::AudioClipPtr FairyRescue();
  // A life egg lost: a crack and a falling squeak.
  static pb::AudioClipPtr EggCrack();
  // A life lost to lava (the player still has to fly away): a sliding "ouch".
  static pb::AudioClipPtr LoseLife();
  // Out of the game: a descending sad trombone.
  static pb::AudioClipPtr PlayerOut();
  // An extra life: a bright rising chirp and a chime.
  static pb::AudioClipPtr ExtraLife();
  // The lava-button tile: an alarm's warble while the player chooses.
  static pb::AudioClipPtr Alarm();
  // The room's music: a bouncy, slightly frantic loop in E minor.
  static pb::AudioClipPtr MusicLoop();
  // Starts making every effect above (not the music, which MusicWhenReady makes) on the
  // program's workers (ArtCache::Ahead), so the scene being built finds them made.
  static void MakeAhead();
};
