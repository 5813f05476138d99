// partyboard: the game's program. See --help.
#include <cstdio>
#include <string>

#include "app/GameOptions.h"
#include "engine/app/Application.h"
#include "engine/app/TestCard.h"
#include "app/AutoplayDriver.h"
#include "app/GameRunner.h"
#include "engine/core/Runtime.h"

#ifndef PB_VERSION
#define PB_VERSION "dev"
#endif

namespace {

// --headless: whole games without a window, one summary line a game with --autoplay.
int RunHeadless(const GameOptions& options) {
  std::FILE* trace = nullptr;
  if (!options.tracePath.empty()) {
    trace = std::fopen(options.tracePath.c_str(), "w");
    if (!trace) {
      std::fprintf(stderr, "partyboard: cannot write the trace to %s\n", options.tracePath.c_str());
      return 2;
    }
  }
  int status = 0;
  GameRunner runner;
  for (int i = 1; i <= options.games; ++i) {
    std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i - 1);
    GameResult result = runner.Play(options, seed, trace);
    if (result.stalled) {
      std::printf("game %d board=%s seed=%llu stalled after %.1fs of game time, waiting for %s\n", i,
                  options.board.c_str(), static_cast<unsigned long long>(seed), result.gameSeconds,
                  result.waiting.c_str());
      status = 3;
      break;
    }
    if (options.autoplay) {
      std::printf("%s\n", GameRunner::SummaryLine(i, options.board, result.players, seed, result).c_str());
      std::fflush(stdout);
    }
  }
  if (trace) std::fclose(trace);
  return status;
}

// --headless --autoplay with no board: the autoplayer goes through the menu for every game.
int RunMenuHeadless(const GameOptions& options) {
  std::FILE* trace = nullptr;
  if (!options.tracePath.empty()) {
    trace = std::fopen(options.tracePath.c_str(), "w");
    if (!trace) {
      std::fprintf(stderr, "partyboard: cannot write the trace to %s\n", options.tracePath.c_str());
      return 2;
    }
  }
  int status = 0;
  int index = 0;
  GameRunner runner;
  runner.PlayThroughMenu(options, trace, [&](const std::string& board, const GameResult& result) {
    ++index;
    if (result.stalled) {
      std::printf("game %d board=%s seed=%llu stalled after %.1fs of game time, waiting for %s\n", index,
                  board.c_str(), static_cast<unsigned long long>(options.seed), result.gameSeconds,
                  result.waiting.c_str());
      status = 3;
      return;
    }
    std::printf("%s\n", GameRunner::SummaryLine(index, board, result.players, options.seed, result).c_str());
    std::fflush(stdout);
  });
  if (trace) std::fclose(trace);
  return status;
}

}  // namespace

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
    if (options.board.empty()) {
      if (options.autoplay) return RunMenuHeadless(options);
      runtimeOptions.headless = true;
      pb::Runtime runtime(runtimeOptions);
      for (int frame = 0; frame < 60; ++frame) runtime.Step(1.0f / 60.0f);  // an empty scene for a second
      return 0;
    }
    return RunHeadless(options);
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
  pb::Runtime& runtime = app.runtime();
  pb::RegisterTestCard(runtime);
  GameRunner::RegisterScenes(runtime);
  // With no board named the program opens the menu, which makes its own settings record.
  std::string scene = options.board.empty() ? "Menu" : options.board;
  if (options.players > 0 && scene != "TestCard" && scene != "Menu")
    GameRunner::MakeSettingsRecord(runtime, options.players);
  if (options.autoplay) {
    pb::GameObject& driver = runtime.CreateObject("Autoplayer");
    driver.AddComponent<AutoplayDriver>();
    runtime.DontDestroyOnLoad(driver);
  }
  return app.Run(scene);
}
