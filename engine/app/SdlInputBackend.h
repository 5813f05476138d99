#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace pb {

class Input;

// Turns SDL events into the runtime's input events. Positions become drawable pixels with
// the origin at the bottom-left (SDL gives window points from the top-left; on high-DPI
// displays the drawable has more pixels than the window has points). Mouse buttons: left 0,
// right 1, middle 2. Fingers get small ids, the lowest free one on each touch-down, like a
// phone numbers its touches.
class SdlInputBackend {
 public:
  explicit SdlInputBackend(Input& input) : input_(input) {}

  // Window size in points and drawable size in pixels; call on start and on every resize.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // True when the event was input (and was pushed). Escape and closing the window also
  // raise quitRequested.
  bool Handle(const SDL_Event& event);
  bool quitRequested() const { return quitRequested_; }
  void ClearQuit() { quitRequested_ = false; }

  static KeyCode MapKey(int sdlKeycode);

 private:
  Vector2 FromWindowPoint(float x, float y) const;
  Vector2 FromNormalized(float x, float y) const;
  int FingerId(std::int64_t sdlFinger, bool create);
  void ReleaseFinger(std::int64_t sdlFinger);

  Input& input_;
  int windowWidth_ = 1280, windowHeight_ = 720;
  int drawableWidth_ = 1280, drawableHeight_ = 720;
  bool quitRequested_ = false;
  std::vector<std::pair<std::int64_t, int>> fingers_;  // SDL finger id -> ours
};

}  // namespace pb
