// partyboard: the game's program. See --help.
#include <cstdio>
#include <string>

#include "app/GameOptions.h"
#include "engine/app/Application.h"
#include "engine/app/TestCard.h"
#include "engine/core/Runtime.h"

#ifndef PB_VERSION
#define PB_VERSION "dev"
#endif

int main(int argc, char** argv) {
  GameOptions options;
  if (auto mistake = GameOptions::Parse(argc, argv, options)) {
    std::fprintf(stderr, "partyboard: %s\n", mistake->c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(GameOptions::Usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("partyboard %s\n", PB_VERSION);
    return 0;
  }

  pb::RuntimeOptions runtimeOptions;
  runtimeOptions.seed = options.seed;

  if (options.headless) {
    runtimeOptions.headless = true;
    pb::Runtime runtime(runtimeOptions);
    // An empty scene for one second of game time.
    for (int frame = 0; frame < 60; ++frame) runtime.Step(1.0f / 60.0f);
    return 0;
  }

  pb::ApplicationOptions appOptions;
  appOptions.screenshotPath = options.screenshotPath;
  appOptions.screenshotAt = options.screenshotAt;
  appOptions.exitAfterFirstFrame = options.exitAfterFirstFrame;
  pb::Application app(appOptions);
  if (!app.Open(runtimeOptions)) {
    std::fprintf(stderr, "partyboard: %s\n", app.error().c_str());
    return 1;
  }
  pb::RegisterTestCard(app.runtime());
  std::string scene = options.board.empty() ? "Menu" : options.board;
  if (options.board.empty() && !app.runtime().scenes().IsRegistered(scene)) scene = "TestCard";
  return app.Run(scene);
}
