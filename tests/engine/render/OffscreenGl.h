#pragma once
#include <gtest/gtest.h>

#include "tests/support/SkipUnlessCi.h"

#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/image/Texture.h"

namespace pb::test {

// A hidden offscreen window with a GL ES 3 context and a runtime that draws into it (with
// `samples` multisamples for the scene), stepped at a fixed 1/60 s with a fixed seed. Tests
// skip when no context can be made.
class OffscreenGl {
 public:
  OffscreenGl(int width, int height, int samples = 4) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.offscreenWithoutDisplay = true;
    window_ = Window::Open(options, error_);
    if (!window_) return;
    RuntimeOptions ro;
    ro.seed = 1;
    ro.headless = false;
    ro.echoLog = false;
    ro.preferencesInMemory = true;
    runtime_ = std::make_unique<Runtime>(ro);
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    runtime_->screen().width = w;
    runtime_->screen().height = h;
    renderer_ = &runtime_->GetService<Renderer>();
    renderer_->antialiasingSamples = samples;
    if (!renderer_->ok()) error_ = renderer_->error();
  }
  ~OffscreenGl() {
    runtime_.reset();  // the renderer frees its GL objects while the context lives
    window_.reset();
  }
  bool ok() const { return window_ && renderer_ && renderer_->ok(); }
  const std::string& error() const { return error_; }
  Runtime& runtime() { return *runtime_; }
  Renderer& renderer() { return *renderer_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Step(1.0f / 60.0f);
  }
  // Steps one frame and reads what it drew.
  std::shared_ptr<Texture> Snapshot() {
    Frames(1);
    return renderer_->ReadPixels();
  }

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<Runtime> runtime_;
  Renderer* renderer_ = nullptr;
  std::string error_;
};

#define PB_REQUIRE_GL(gl) \
  if (!(gl).ok()) PB_SKIP_UNLESS_CI("no GL ES 3 context: " << (gl).error())

inline float ColorDistance(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

}  // namespace pb::test
