#pragma once
#include <memory>

#include "engine/video/VideoClip.h"

// The shuffle's video on the backyard board, drawn frame by frame in code: a turkey in party
// shades dances to the beat (bobbing, swaying, flapping and stepping) under disco lights
// while the board's tiles whirl round it.
struct TurkeyVideo {
  static constexpr float kSeconds = 7.5f;
  static constexpr int kWidth = 256;
  static constexpr int kHeight = 160;
  static constexpr float kFramesPerSecond = 24.0f;
  // Its beat: two a second, like its soundtrack.
  static constexpr float kBeatsPerSecond = 2.0f;

  // `drawn` false: the same clip without pictures (same length and frames), for runs that show
  // nothing, where painting every frame would only cost time.
  static std::shared_ptr<pb::VideoClip> Clip(bool drawn = true);
};
