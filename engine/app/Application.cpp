#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/SdlInputBackend.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Renderer.h"
#include "engine/render/BatchPreparation.h"
#include "engine/render/TextPreparation.h"
#include "engine/render/TexturePreparation.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

namespace pb {

namespace {
constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;
// After any input the loop keeps drawing this long, so what the touch started can begin.
constexpr double kAwakeAfterInputSeconds = 2.0;
// Idle loops (a coin turning on its tile) stop this long after the last touch.
constexpr double kAmbientPauseAfterInputSeconds = 6.0;
// The longest single wait for events; the loop then looks again whether a call is due.
constexpr int kLongestSleepMs = 500;
// How often an idle window polls where SDL cannot wait for events.
constexpr Uint64 kIdlePollMs = 50;
// When the display does not say how often it refreshes.
constexpr int kFallbackRefreshRate = 60;
}  // namespace

Application::Application(ApplicationOptions options) : options_(std::move(options)) {}

Application::~Application() {
  input_.reset();
  runtime_.reset();
  window_.reset();
}

bool Application::Open(RuntimeOptions runtimeOptions, const Preparation& prepare) {
  WindowOptions w = options_.window;
  if (!options_.screenshotPath.empty()) {
    w.offscreenWithoutDisplay = true;
    w.vsync = false;
  }
  if (options_.exitAfterFirstFrame) w.vsync = false;
  runtimeOptions.headless = false;
  runtime_ = std::make_unique<Runtime>(runtimeOptions);
  Screen& screen = runtime_->screen();
  screen.width = w.width;
  screen.height = w.height;
  // Opening a window is mostly loading and starting the GL driver (40 ms and more on software
  // GL), which needs none of the scene: the first scene is built meanwhile.
  std::exception_ptr failed;
  std::atomic<bool> windowOpen{false};
  std::thread preparing;
  if (prepare) {
    // The workers that paint the scene's art start now: once the driver is loading, a new
    // thread waits for the loader (which sets up each thread's storage) until it is done.
    WorkerPool::Shared();
#if defined(__GLIBC__)
    // One heap for every thread: the scene built over there is freed over here when it
    // unloads, and a second heap would keep that memory from the scenes built after it.
    mallopt(M_ARENA_MAX, 1);
#endif
    preparing = std::thread([this, &prepare, &failed, &windowOpen] {
      try {
        prepare(*runtime_);
        // What the first frame would otherwise do on the CPU, while the window is still
        // opening (after that the main thread would only wait for it here); what saves the
        // first frame most comes first: the textures' levels before their upload (made on the
        // GL thread, a textured surface's first draw waits for its whole mip chain), the
        // glyphs, then the batches. The levels are made on the workers, and even once the
        // window is open: the first frame would make them one at a time on the GL thread.
        auto opening = [&windowOpen] { return !windowOpen.load(std::memory_order_relaxed); };
        PrepareSceneTextures(*runtime_);
        if (opening()) PrepareSceneText(*runtime_, opening);
        if (opening()) PrepareSceneBatches(*runtime_, opening);
      } catch (...) {
        failed = std::current_exception();
      }
    });
  }
  window_ = Window::Open(w, error_, &failure_);
  windowOpen = true;
  if (preparing.joinable()) preparing.join();
  if (failed) std::rethrow_exception(failed);
  if (!window_) return false;
  input_ = std::make_unique<SdlInputBackend>(runtime_->input());
  SyncScreenSize();
  renderer_ = &runtime_->GetService<Renderer>();
  if (options_.antialiasingSamples >= 0) {
    renderer_->antialiasingSamples = options_.antialiasingSamples;
  } else {
    renderer_->antialiasingSamples = renderer_->softwareGl() && options_.screenshotPath.empty() ? 0 : 4;
  }
  if (!renderer_->ok()) {
    error_ = "the renderer could not start: " + renderer_->error();
    failure_ = Window::Failure::NoContext;
    return false;
  }
  // The interface of whatever scene is loaded draws over the 3D scene.
  Runtime* runtime = runtime_.get();
  renderer_->AddUISource([runtime] { return &runtime->GetService<UISystem>().BuildDrawList(); });
  return true;
}

void Application::SyncScreenSize() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  window_->WindowSize(ww, wh);
  window_->DrawableSize(dw, dh);
  input_->SetSizes(ww, wh, dw, dh);
  Screen& s = runtime_->screen();
  s.width = dw;
  s.height = dh;
  s.dpi = 96.0f * (ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f);
}

double Application::SecondsUntilTimer() const {
  Runtime& r = *runtime_;
  double due = std::min(r.routines().NextTimedResume(), r.delayedCalls().NextDue());
  float scale = r.time().timeScale;
  if (!std::isfinite(due) || !(scale > 0.0f)) return std::numeric_limits<double>::infinity();
  return std::max(0.0, (due - r.time().timeAsDouble()) / static_cast<double>(scale));
}

bool Application::Awake() const {
  if (!options_.idleWhenStill || wakeFrames_ > 0) return true;
  Runtime& r = *runtime_;
  return r.time().keptAwake() || r.input().activeThisFrame() || r.GetService<TweenManager>().AnyFinishing();
}

bool Application::WaitForEvent(SDL_Event& e, int ms) {
  // SDL's offscreen and dummy drivers cannot block on events, and SDL then polls every
  // millisecond; their windows get no input but the injected one, so a coarser poll will do.
  if (!pollWhileIdle_) return SDL_WaitEventTimeout(&e, ms) != 0;
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(ms);
  for (;;) {
    if (SDL_PollEvent(&e)) return true;
    const Uint64 now = SDL_GetTicks64();
    if (now >= end) return false;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(end - now, kIdlePollMs)));
  }
}

int Application::DisplayRefreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_->sdlWindow(), &mode) == 0 && mode.refresh_rate >= 20) return mode.refresh_rate;
  return kFallbackRefreshRate;
}

void Application::StepSlept(double seconds) {
  // Asleep until a routine's or delayed call's time: that time passed in the game too, so the
  // call falls due. Steps are at most a maximal frame long; only the last one is drawn.
  const float longest = Time::kMaximumDeltaTime;
  while (seconds > longest) {
    renderer_->drawing = false;
    runtime_->Step(longest);
    seconds -= longest;
  }
  renderer_->drawing = true;
  runtime_->Step(static_cast<float>(seconds));
}

int Application::Run(const std::string& sceneName) {
  if (!runtime_) return 1;
  if (!runtime_->scenes().IsRegistered(sceneName)) {
    std::fprintf(stderr, "partyboard: no scene named %s\n", sceneName.c_str());
    return 2;
  }
  if (runtime_->scenes().GetActiveScene().name != sceneName) runtime_->scenes().LoadNow(sceneName);
  if (!options_.screenshotPath.empty()) return RunScreenshot();
  if (options_.idleWhenStill) runtime_->time().ambientPauseAfter = kAmbientPauseAfterInputSeconds;

  wakeFrames_ = 3;
  bool firstFrame = true;
  const std::string driver = window_->driver();
  pollWhileIdle_ = driver == "offscreen" || driver == "dummy";
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const double frameSeconds = 1.0 / DisplayRefreshRate();
  Uint64 last = SDL_GetPerformanceCounter();
  for (;;) {
    SDL_Event e;
    bool woken = false;      // by an event, after sleeping
    bool sleptTimed = false;  // asleep while a routine or delayed call waited on time
    if (!Awake()) {
      // Nothing moves: sleep until something happens, or until the next routine or delayed
      // call is due, instead of drawing the same frame again.
      double until = SecondsUntilTimer();
      sleptTimed = std::isfinite(until);
      int ms = static_cast<int>(std::clamp(until * 1000.0, 0.0, static_cast<double>(kLongestSleepMs)));
      if (WaitForEvent(e, ms)) {
        woken = true;
      } else if (until * 1000.0 > kLongestSleepMs) {
        continue;
      }
    }
    bool pending = woken;
    while (pending || SDL_PollEvent(&e)) {
      pending = false;
      if (input_->Handle(e)) runtime_->time().KeepAwake(kAwakeAfterInputSeconds);
      if (e.type == SDL_WINDOWEVENT &&
          (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
           e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)) {
        SyncScreenSize();
        wakeFrames_ = std::max(wakeFrames_, 2);
      }
    }
    if (input_->quitRequested()) return 0;
    Uint64 now = SDL_GetPerformanceCounter();
    // Time asleep waiting for an event is not game time: the game goes on from where it stood.
    if (woken && !sleptTimed) last = now - static_cast<Uint64>(frameSeconds * static_cast<double>(frequency));
    double delta = static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
    if (sleptTimed) {
      StepSlept(delta);
    } else {
      runtime_->Step(static_cast<float>(delta));
    }
    window_->Swap();
    if (std::optional<int> status = runtime_->exitStatus()) return *status;
    if (wakeFrames_ > 0) --wakeFrames_;
    if (options_.exitAfterFirstFrame) {
      // The swap has queued the frame; finishing makes sure it has really been drawn.
      renderer_->Finish();
      // The wall clock at that moment, for start-up timing without the exit in it.
      std::printf("first frame drawn at %lld ns\n",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count()));
      return 0;
    }
    if (firstFrame) {
      // Pictures made ready for a first frame that did not show them go; they are made
      // again when they are first drawn.
      firstFrame = false;
      ReleasePreparedTextures(*runtime_);
    }
    // Without vsync (some drivers, virtual displays) the swap returns at once: no more frames
    // than the display shows.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(frequency);
    if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
  }
}

int Application::RunScreenshot() {
  // The saved frame is the one whose step brings game time to screenshotAt; only it is drawn.
  int frames = std::max(1, static_cast<int>(options_.screenshotAt / kScreenshotFrameSeconds + 0.5f));
  for (int i = 0; i < frames - 1; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_->Handle(e);
    renderer_->drawing = false;
    runtime_->Step(kScreenshotFrameSeconds);
  }
  renderer_->drawing = true;
  runtime_->Step(kScreenshotFrameSeconds);
  std::string why;
  if (!renderer_->SaveScreenshot(options_.screenshotPath, &why)) {
    std::fprintf(stderr, "partyboard: %s\n", why.c_str());
    return 1;
  }
  return 0;
}

}  // namespace pb
