#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/core/Runtime.h"

union SDL_Event;

namespace pb {

class Renderer;
class SdlInputBackend;

struct ApplicationOptions {
  WindowOptions window;
  // Screenshot mode: step at a fixed 1/60 s until `screenshotAt` seconds of game time, write
  // the frame drawn then as a PNG and exit. Needs no display (draws offscreen without one).
  std::string screenshotPath;
  float screenshotAt = 2.0f;
  // Diagnostics: exit as soon as the first frame has been drawn and presented.
  bool exitAfterFirstFrame = false;
  // Stop stepping and drawing while nothing moves, plays or is touched.
  bool idleWhenStill = true;
  // Multisamples for the 3D scene; -1: 4, except on software GL in an interactive window,
  // where multisampling would halve the frame rate (screenshots always get 4).
  int antialiasingSamples = -1;
};

// The window build's program: opens the window and GL context, makes the runtime and its
// renderer, loads the first scene and runs the frame loop (SDL events, one runtime step with
// the real elapsed time, present) until the window is closed or Escape is pressed.
//
// While idle the loop waits for events instead of stepping and drawing. Idle means: no input
// for two seconds and nothing keeping the runtime awake (Time::KeepAwake; the renderer keeps
// it awake while the picture changes from frame to frame, so anything that moves, fades or
// animates counts), and while a tween that will end by itself runs, also through its delays
// and intervals. A routine that polls a flag every frame does not count: the flag changes
// through something that moves or is touched. Routines waiting on game time and delayed calls
// wake the loop when they fall due; the game time slept through then passes in one go. Idle
// loops of animators pause six seconds after the last touch (Time::ambientPauseAfter), so an
// untouched board falls asleep. Awake, the loop draws no more often than the display
// refreshes, also where there is no vsync.
class Application {
 public:
  explicit Application(ApplicationOptions options);
  // The runtime (and with it the renderer) goes before the window and its GL context.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // What the new runtime does while the window opens: called once on a thread of its own,
  // before the window, its GL context and the renderer exist, with the runtime's screen at
  // the size asked for (the window's real size replaces it before the first frame). It may
  // set the runtime up and load the first scene, which then is not loaded again by Run; it
  // must not call SDL or GL, and nothing else touches the runtime until it returns.
  using Preparation = std::function<void(Runtime&)>;

  // False with error() set (one line) when no window can be made; noDisplay() tells when
  // that is for want of a display. With `prepare`, returns once both are done.
  bool Open(RuntimeOptions runtimeOptions, const Preparation& prepare = {});
  Runtime& runtime() { return *runtime_; }
  Renderer* renderer() { return renderer_; }
  Window* window() { return window_.get(); }
  const std::string& error() const { return error_; }
  bool noDisplay() const { return failure_ == Window::Failure::NoDisplay; }

  // Loads `sceneName` (unless the preparation has loaded it) and runs until quit. Returns
  // the process exit code (non-zero when the scene is unknown or a screenshot could not be
  // written).
  int Run(const std::string& sceneName);

 private:
  void SyncScreenSize();
  // Something moves, changes or was touched: step and draw this frame.
  bool Awake() const;
  // Wall seconds until a routine waiting on time or a delayed call is due; infinity if none.
  double SecondsUntilTimer() const;
  void StepSlept(double seconds);
  int DisplayRefreshRate() const;
  // An event within `ms` milliseconds (then in `e`).
  bool WaitForEvent(SDL_Event& e, int ms);
  int RunScreenshot();

  ApplicationOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<SdlInputBackend> input_;
  Renderer* renderer_ = nullptr;
  std::string error_;
  Window::Failure failure_ = Window::Failure::None;
  int wakeFrames_ = 0;
  bool pollWhileIdle_ = false;  // the video driver cannot block on events  // frames still to draw after a resize, expose or scene start
};

}  // namespace pb
