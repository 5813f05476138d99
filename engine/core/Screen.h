#pragma once

namespace pb {

// The drawable surface in pixels. Screen points have their origin at the bottom-left corner,
// x to the right and y up. Headless runs keep a fixed 1280x720 unless told otherwise.
struct Screen {
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace pb
