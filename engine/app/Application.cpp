#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/app/SdlInputBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace pb {

namespace {
constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;
// After any input the loop keeps drawing this long, so what the touch started can begin.
constexpr double kAwakeAfterInputSeconds = 2.0;
}  // namespace

Application::Application(ApplicationOptions options) : options_(std::move(options)) {}

Application::~Application() {
  input_.reset();
  runtime_.reset();
  window_.reset();
}

bool Application::Open(RuntimeOptions runtimeOptions) {
  WindowOptions w = options_.window;
  if (!options_.screenshotPath.empty()) {
    w.offscreenWithoutDisplay = true;
    w.vsync = false;
  }
  if (options_.exitAfterFirstFrame) w.vsync = false;
  window_ = Window::Open(w, error_, &failure_);
  if (!window_) return false;
  runtimeOptions.headless = false;
  runtime_ = std::make_unique<Runtime>(runtimeOptions);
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

bool Application::Awake() const {
  if (!options_.idleWhenStill || wakeFrames_ > 0) return true;
  Runtime& r = *runtime_;
  return r.time().keptAwake() || r.input().activeThisFrame() || r.routines().count() > 0 ||
         r.delayedCalls().count() > 0;
}

int Application::Run(const std::string& sceneName) {
  if (!runtime_) return 1;
  if (!runtime_->scenes().IsRegistered(sceneName)) {
    std::fprintf(stderr, "partyboard: no scene named %s\n", sceneName.c_str());
    return 2;
  }
  runtime_->scenes().LoadNow(sceneName);
  if (!options_.screenshotPath.empty()) return RunScreenshot();

  wakeFrames_ = 3;
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  float delta = 1.0f / 60.0f;  // the first frame
  for (;;) {
    SDL_Event e;
    bool waited = false;
    if (!Awake()) {
      // Nothing moves: sleep until something happens instead of drawing the same frame.
      if (!SDL_WaitEventTimeout(&e, 500)) continue;
      waited = true;
    }
    bool any = waited;
    while (any || SDL_PollEvent(&e)) {
      any = false;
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
    if (waited) {
      // Time spent asleep is not game time.
      last = now - frequency / 60;
    }
    delta = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    runtime_->Step(delta);
    window_->Swap();
    if (std::optional<int> status = runtime_->exitStatus()) return *status;
    if (wakeFrames_ > 0) --wakeFrames_;
    if (options_.exitAfterFirstFrame) {
      // The swap has queued the frame; finishing makes sure it has really been drawn.
      renderer_->Finish();
      return 0;
    }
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
