#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace pb {

struct WindowOptions {
  std::string title = "Party Board";
  int width = 1280;  // points; landscape by default
  int height = 720;
  // On a real display: turned to its orientation and shrunk to fit it (offscreen windows keep
  // the size asked for).
  bool fitToDisplay = true;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;
  // Multisampling of the window's own framebuffer (falls back to none when the display
  // cannot). The renderer smooths the scene in a target of its own, so none is needed.
  int msaaSamples = 0;
  // With no display, draw offscreen instead of failing (screenshots need no display).
  bool offscreenWithoutDisplay = false;
};

// An SDL2 window with an OpenGL ES 3.0 context made current on the calling thread, high-DPI
// aware: the drawable may have more pixels than the window has points.
//
// Touch and mouse stay apart: SDL is told not to make mouse events from touches nor touch
// events from the mouse, so each reaches the game once, as what it is.
class Window {
 public:
  enum class Failure { None, NoDisplay, NoContext };

  // Null on failure, with `error` a one-line reason and `failure` its kind. With no display
  // to show a window on (no DISPLAY or WAYLAND_DISPLAY, or SDL's video fails), the failure
  // is NoDisplay; SDL_VIDEODRIVER=offscreen makes windows without a display.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error, Failure* failure = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Swap();
  void SetTitle(const std::string& title);
  // Pixels of the GL surface (what the renderer draws) and points of the window (what
  // mouse coordinates are in).
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  int samples() const { return samples_; }
  // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
  std::string driver() const;
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int samples_ = 0;
};

}  // namespace pb
