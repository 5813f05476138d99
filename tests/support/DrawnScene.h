#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/image/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/render/PngFile.h"
#include "tests/support/SkipUnlessCi.h"

namespace pb::test {

// A scene run by the program as a player sees it: the window opened hidden and offscreen (no
// display needed), stepped at 1/60 s to `at` seconds of game time, when the frame drawn then
// is written as a PNG and read back. With PB_SHOTS_DIR set, the picture is kept there as
// `<name>.png` for a person to look at.
//
//   DrawnScene drawn({640, 360}, /*seed*/ 2, /*at*/ 1.5f, "island-wide");
//   PB_REQUIRE_DRAWN(drawn);
//   RegisterGameScenes(drawn.runtime());   // and whatever else the test sets up
//   auto image = drawn.Run("PirateIsland");
class DrawnScene {
 public:
  DrawnScene(Vector2 size, std::uint64_t seed, float at, std::string name)
      : seed_(seed), name_(std::move(name)) {
    png_ = std::filesystem::temp_directory_path() / ("pb-drawn-" + std::to_string(::getpid()) + "-" + name_ + ".png");
    ApplicationOptions options;
    options.window.width = static_cast<int>(size.x);
    options.window.height = static_cast<int>(size.y);
    options.window.hidden = true;
    options.window.msaaSamples = 0;
    options.window.offscreenWithoutDisplay = true;
    options.screenshotPath = png_.string();
    options.screenshotAt = at;
    app_ = std::make_unique<Application>(options);
  }
  ~DrawnScene() {
    std::error_code ignored;
    std::filesystem::remove(png_, ignored);
  }
  DrawnScene(const DrawnScene&) = delete;
  DrawnScene& operator=(const DrawnScene&) = delete;

  // The window, its GL context and the runtime. False, with error(), where there is no GL.
  bool Open() {
    RuntimeOptions options;
    options.seed = seed_;
    options.headless = false;
    options.echoLog = false;
    options.preferencesInMemory = true;
    opened_ = app_->Open(options);
    return opened_;
  }
  bool opened() const { return opened_; }
  const std::string& error() const { return error_.empty() ? app_->error() : error_; }
  Runtime& runtime() { return app_->runtime(); }
  Application& app() { return *app_; }

  // Runs `scene` to the picture. Null, with error(), when the scene did not run or no picture
  // was written.
  std::shared_ptr<Texture> Run(const std::string& scene) {
    if (app_->Run(scene) != 0) {
      error_ = "the program did not run " + scene + " to its picture";
      return nullptr;
    }
    auto image = PngFile::Read(png_.string(), &error_);
    if (const char* keep = std::getenv("PB_SHOTS_DIR")) {
      std::error_code ignored;
      std::filesystem::copy_file(png_, std::filesystem::path(keep) / (name_ + ".png"),
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return image;
  }

 private:
  std::uint64_t seed_;
  std::string name_;
  std::filesystem::path png_;
  std::unique_ptr<Application> app_;
  bool opened_ = false;
  std::string error_;
};

}  // namespace pb::test

// Opens `drawn`, or skips the test where this machine has no GL context (fails it on CI).
#define PB_REQUIRE_DRAWN(drawn) \
  if (!(drawn).Open()) PB_SKIP_UNLESS_CI("no GL context: " << (drawn).error())
