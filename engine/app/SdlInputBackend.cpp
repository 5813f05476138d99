/*
 * Turns SDL events into input events and pushes them to the Input given at construction. Handle is
 * the entry point: it picks by event type, converts positions with the sizes last passed to
 * SetSizes, and looks touches up in a table that lives from finger down to finger up. A quit
 * request is only a flag that stays raised until ClearQuit, so the owner has to poll it.
 */
#include "engine/app/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"

namespace pb {

// Sizes below 1 become 1, which keeps the divisions in FromWindowPoint defined when a window
// reports zero.
void SdlInputBackend::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowWidth_ = std::max(1, windowWidth);
  windowHeight_ = std::max(1, windowHeight);
  drawableWidth_ = std::max(1, drawableWidth);
  drawableHeight_ = std::max(1, drawableHeight);
}

// For a 1280x720 window on a 2560x1440 drawable both scales are 2, so window point (0, 0) gives
// (1, 1439): one pixel in from the left and one down from the top.
Vector2 SdlInputBackend::FromWindowPoint(float x, float y) const {
  // The pointer is over the centre of the point it names.
  float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
  float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
  return {(x + 0.5f) * sx, static_cast<float>(drawableHeight_) - (y + 0.5f) * sy};
}

// SDL gives touch positions as fractions of the window, so the window size plays no part here; y =
// 0 is the top edge and gives the full drawable height.
Vector2 SdlInputBackend::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// A finger already in the table keeps its id, even on a second touch-down. With ids 0, 1 and 2
// held and 1 released, the next new finger gets 1.
int SdlInputBackend::FingerId(std::int64_t sdlFinger, bool create) {
  for (auto& [sdl, ours] : fingers_)
    if (sdl == sdlFinger) return ours;
  if (!create) return -1;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_.emplace_back(sdlFinger, id);
  return id;
}

void SdlInputBackend::ReleaseFinger(std::int64_t sdlFinger) {
  std::erase_if(fingers_, [sdlFinger](const auto& f) { return f.first == sdlFinger; });
}

bool SdlInputBackend::Handle(const SDL_Event& e) {
  using K = InputEvent::Kind;
  // Buttons other than these three give -1, and Handle drops them.
  auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
  switch (e.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // touches arrive as touches
      int b = button(e.button.button);
      if (b < 0) return false;
      InputEvent ev;
      ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
      ev.id = b;
      ev.position = FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      input_.Push(ev);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      InputEvent ev;
      ev.kind = K::MouseMove;
      ev.position = FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input_.Push(ev);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      bool down = e.type == SDL_FINGERDOWN;
      int id = FingerId(e.tfinger.fingerId, down);
      if (id < 0) return false;  // motion or release of a finger we never saw go down
      InputEvent ev;
      ev.kind = down ? K::TouchDown : e.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
      ev.id = id;
      ev.position = FromNormalized(e.tfinger.x, e.tfinger.y);
      // The id is already copied into the event, so the release still carries it while the number
      // becomes free for the next finger.
      if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.fingerId);
      input_.Push(ev);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key gives one KeyDown.
      if (e.key.repeat) return false;
      KeyCode key = MapKey(e.key.keysym.sym);
      // Escape raises the flag and is still pushed as a key.
      if (key == KeyCode::Escape && e.type == SDL_KEYDOWN) quitRequested_ = true;
      if (key == KeyCode::None) return false;
      InputEvent ev;
      ev.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
      ev.key = key;
      input_.Push(ev);
      return true;
    }
    default:
      return false;
  }
}

// The three ranges need KeyCode to number its letters, digits and function keys consecutively, as
// SDL does: SDLK_c becomes KeyCode::A + 2.
KeyCode SdlInputBackend::MapKey(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

}  // namespace pb
