#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/image/Texture.h"

namespace pb {

// A video of known length whose pictures are made by code: `drawFrame` paints the picture
// at `seconds` into a texture of width × height (its pixels are the previous frame's).
// Clips are shared data; players never change them.
struct VideoClip {
  std::string name;
  float length = 0.0f;  // seconds
  int width = 0;
  int height = 0;
  float frameRate = 30.0f;
  std::function<void(Texture& target, float seconds)> drawFrame;

  static std::shared_ptr<VideoClip> Make(std::string clipName, float seconds, int pixelsWide, int pixelsHigh,
                                         std::function<void(Texture&, float)> draw, float framesPerSecond = 30.0f) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = std::move(clipName);
    clip->length = seconds;
    clip->width = pixelsWide;
    clip->height = pixelsHigh;
    clip->drawFrame = std::move(draw);
    clip->frameRate = framesPerSecond;
    return clip;
  }
  // At least one frame, also for a clip of no length.
  int frameCount() const {
    if (!(frameRate > 0.0f) || !(length > 0.0f)) return 1;
    return std::max(1, static_cast<int>(std::ceil(length * frameRate - 1e-4f)));
  }
};

}  // namespace pb
