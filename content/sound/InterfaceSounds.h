#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

// The sounds of the in-game interface and of the scenes' music, synthesized on the CPU when a
// scene is built (the same calls give the same samples every time). Effects are short mono
// clips normalized to a common peak so no effect drowns the others; the loops repeat without
// a gap.
struct InterfaceSounds {
  // A dry wooden tap, for buttons; `variant` 0..2 shifts its pitch a little so repeated taps
  // do not sound mechanical.
  static pb::AudioClipPtr Click(int variant = 0);
  // A rising bubble pop, for things that appear.
  static pb::AudioClipPtr Pop(int variant = 0);
  static std::vector<pb::AudioClipPtr> Clicks();
  static std::vector<pb::AudioClipPtr> Pops();
  // A breath of air, for camera moves.
  static pb::AudioClipPtr Whoosh();
  // Two bright notes of a gold coin.
  static pb::AudioClipPtr Coin();
  // A short rising arpeggio on a marimba-like voice: the next player's turn.
  static pb::AudioClipPtr TurnChime();
  // A heavy wooden thud with chains: a skipped turn.
  static pb::AudioClipPtr SkippedTurn();
  // The winner's fanfare: an opening flourish that ends on a held chord, then a loop that
  // carries on under the game-over panel.
  static pb::AudioClipPtr FanfareIntro();
  static pb::AudioClipPtr FanfareLoop();
  // The island's music: a jaunty sea shanty loop in D minor.
  static pb::AudioClipPtr PirateMusicLoop();
  // The menu's main theme: a bright, bouncy loop in G major.
  static pb::AudioClipPtr MenuMusicLoop();
  // Starts making every effect above (not the music, which MusicWhenReady makes) on the
  // program's workers (ArtCache::Ahead), so the scene being built finds them made.
  static void MakeAhead();
};
