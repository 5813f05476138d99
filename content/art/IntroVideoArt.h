#pragma once
#include <memory>

namespace pb {
struct VideoClip;
}

// The menu's intro, drawn in code: a loop of board-coloured tiles rises out of a warm sky
// one tile at a time while a die bounces in from the left, tumbles and lands on six.
struct IntroVideoArt {
  static constexpr float kSeconds = 4.0f;
  static std::shared_ptr<pb::VideoClip> Clip();
};
