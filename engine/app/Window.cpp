/*
 * Opens an SDL window with an OpenGL ES 3.0 context and takes both down again. Open looks for a
 * display, sets SDL's hints, starts video, fits the size and then tries to create the window and
 * context, with multisampling first if it was asked for. The first hints come before the start of
 * video because SDL reads the driver choice there. Each open Window holds one reference to SDL's
 * video and event subsystems, which its destructor gives back.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pb {

namespace {

// A variable that is set but empty counts as unset.
bool EnvironmentSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Turns the window to the display's orientation (portrait on a portrait screen) and shrinks it,
// keeping its shape, until it fits the display's usable area with a margin.
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  // If SDL cannot tell the usable area of the first display, the size stays as asked.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const bool portraitDisplay = usable.h > usable.w;
  if (portraitDisplay != (height > width)) std::swap(width, height);
  // Room for the title bar and borders of a desktop window manager.
  constexpr double kMargin = 0.92;
  // The 1.0 stops small windows from being enlarged. For 1280x720 on a usable area of 1366x728 the
  // height decides: 0.92 * 728 / 720 = 0.930, giving 1190x669.
  const double scale = std::min({1.0, kMargin * usable.w / width, kMargin * usable.h / height});
  width = static_cast<int>(width * scale);
  height = static_cast<int>(height * scale);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error, Failure* failure) {
  auto fail = [&](Failure kind, std::string why) {
    error = std::move(why);
    if (failure) *failure = kind;
    return nullptr;
  };
  if (failure) *failure = Failure::None;
  // Remembers whether a driver was asked for, so that the check after the start rejects an
  // invisible driver only when SDL fell back to it by itself.
  bool driverChosen = EnvironmentSet("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
  // Without a display SDL would quietly fall back to a driver that shows nothing.
  if (!driverChosen && !EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) {
    if (!options.offscreenWithoutDisplay)
      return fail(Failure::NoDisplay, "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    driverChosen = true;
  }
#endif
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(Failure::NoDisplay, std::string("no display: SDL video could not start (") + SDL_GetError() + "); run with --headless");
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string driverName = driver ? driver : "";
  if (!driverChosen && (driverName == "offscreen" || driverName == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(Failure::NoDisplay, "no display to open a window on; run with --headless");
  }

  // Phones turn the window with the device.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown");
  int width = options.width;
  int height = options.height;
  if (options.fitToDisplay && driverName != "offscreen" && driverName != "dummy")
    FitToDisplay(width, height);

  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // Multisampling first, then without it: some displays offer no multisampled formats.
  for (int samples : {options.msaaSamples, 0}) {
    // With 4 samples asked for, this tries 4 and then 0. A negative count is skipped, which leaves
    // the plain attempt.
    if (samples < 0) continue;
    // Attributes apply to windows created afterwards, so each attempt clears those of the last and
    // sets its own before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    if (!w->window_) continue;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->samples_ = samples;
      break;
    }
    // The window's pixel format is fixed at creation, so the next attempt needs a new window.
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    if (samples == 0) break;
  }
  if (!w->window_ || !w->context_) {
    // The message is copied before the subsystems shut down, since later SDL calls may replace it.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    w->window_ = nullptr;
    return fail(Failure::NoContext, "cannot make an OpenGL ES 3.0 window (" + why + ")");
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Adaptive vsync where there is one, else plain vsync; no vsync is not an error.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

// The context goes before its window. The subsystems are released only along with a window,
// because a failed Open has already released them itself.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void Window::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

// SDL returns null while no video driver is running; that becomes an empty string.
std::string Window::driver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

}  // namespace pb
