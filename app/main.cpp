// partyboard: the game's program. See --help.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AutoplayDriver.h"
#include "app/GameOptions.h"
#include "app/GameRunner.h"
#include "app/TraceWriter.h"
#include "content/art/ArtCache.h"
#include "engine/app/Application.h"
#include "engine/app/TestCard.h"
#include "engine/render/SystemFonts.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "game/props/PropSwitch.h"
#include "engine/core/Runtime.h"
#include "engine/core/WorkerPool.h"
#include "game/services/GameEventLog.h"

#ifndef PB_VERSION
#define PB_VERSION "dev"
#endif

namespace {

constexpr const char* kTestCard = "TestCard";

// Ends a window run at once. Tearing the scene, the GL context and the driver's compiled
// shaders down piece by piece takes longer than anything but the first frame of a start
// (10-20 ms on software GL, the window still on screen meanwhile); the system frees them all
// together. Everything a run writes is written by then (preferences when they change, the
// trace closed), and buffered output is flushed here. Sanitizer builds tear down, so their
// leak check still sees the whole run; on Android the platform ends the activity itself.
int LeaveWindowRun(int status) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__ANDROID__)
  std::fflush(nullptr);
  std::_Exit(status);
#endif
  return status;
}

// One line on standard error, control bytes shown escaped.
void Complain(const std::string& message) {
  std::fprintf(stderr, "partyboard: %s\n", pb::EscapeForTerminal(message).c_str());
}

// --headless: whole games without a window, one summary line a game with --autoplay.
int RunHeadless(const GameOptions& options) {
  TraceWriter trace(options.tracePath);
  TraceWriter* tracing = options.tracePath.empty() ? nullptr : &trace;
  GameRunner runner;
  for (int i = 1; i <= options.games; ++i) {
    std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i - 1);
    GameResult result = runner.Play(options, seed, tracing);
    if (!result.refused.empty()) {
      Complain(result.refused);
      return 2;
    }
    if (!result.traceError.empty()) {
      Complain("the trace could not be written to " + options.tracePath + ": " + result.traceError +
               "; the game was stopped");
      return 1;
    }
    if (result.stalled) {
      std::printf("game %d board=%s seed=%llu stalled after %.1fs of game time, waiting for %s\n", i,
                  options.board.c_str(), static_cast<unsigned long long>(seed), result.gameSeconds,
                  result.waiting.c_str());
      return 3;
    }
    if (result.unfinished) {
      std::printf("game %d board=%s seed=%llu did not end within %.0fs of game time (%d throws), still playing\n", i,
                  options.board.c_str(), static_cast<unsigned long long>(seed), result.gameSeconds, result.turns);
      return 3;
    }
    if (options.autoplay) {
      std::printf("%s\n", GameRunner::SummaryLine(i, options.board, result.players, seed, result).c_str());
      std::fflush(stdout);
    }
  }
  if (!trace.Close()) {
    Complain("the trace could not be written to " + options.tracePath + ": " + trace.error());
    return 1;
  }
  return 0;
}

// --headless --autoplay with no board: the autoplayer goes through the menu for every game.
int RunMenuHeadless(const GameOptions& options) {
  TraceWriter trace(options.tracePath);
  int status = 0;
  int index = 0;
  GameRunner runner;
  runner.PlayThroughMenu(options, options.tracePath.empty() ? nullptr : &trace,
                         [&](const std::string& board, const GameResult& result) {
                           ++index;
                           if (!result.traceError.empty()) {
                             Complain("the trace could not be written to " + options.tracePath + ": " +
                                      result.traceError + "; the game was stopped");
                             status = 1;
                             return;
                           }
                           if (result.stalled) {
                             std::printf("game %d board=%s seed=%llu stalled after %.1fs of game time, waiting for %s\n",
                                         index, board.c_str(), static_cast<unsigned long long>(options.seed),
                                         result.gameSeconds, result.waiting.c_str());
                             status = 3;
                             return;
                           }
                           std::printf("%s\n", GameRunner::SummaryLine(index, board, result.players, options.seed,
                                                                       result).c_str());
                           std::fflush(stdout);
                         });
  if (!trace.Close() && status == 0) {
    Complain("the trace could not be written to " + options.tracePath + ": " + trace.error());
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Whichever way main returns, the workers stop before any static goes: art painted ahead for
  // a build that failed may still be reading one.
  struct StopWorkersOnReturn {
    ~StopWorkersOnReturn() { pb::WorkerPool::StopShared(); }
  } stopWorkers;
  GameOptions options;
  if (auto mistake = GameOptions::Parse(argc, argv, options)) {
    Complain(*mistake);
    return 2;
  }
  std::vector<std::string> boards = GameRunner::BoardNames();
  std::vector<std::string> windowBoards = boards;
  windowBoards.push_back(kTestCard);
  if (options.help) {
    const std::string opening = GameRunner::OpeningScene();
    std::fputs(GameOptions::Usage(boards, opening == GameRunner::kMenuScene ? std::string("the menu")
                                                                              : opening + " for four players")
                   .c_str(),
               stdout);
    return 0;
  }
  if (options.version) {
    std::printf("partyboard %s\n", PB_VERSION);
    return 0;
  }
  if (!options.board.empty()) {
    if (auto unknown = GameOptions::CheckBoard(options.board, options.headless ? boards : windowBoards)) {
      Complain(*unknown);
      return 2;
    }
  }
  for (auto [flag, path] : {std::pair{"--trace", &options.tracePath}, std::pair{"--screenshot", &options.screenshotPath}}) {
    if (path->empty()) continue;
    if (auto why = GameOptions::CheckWritable(*path)) {
      Complain(std::string(flag) + ": cannot write " + *path + ": " + *why);
      return 2;
    }
  }

  if (pb::DataDirectory().empty()) {
    std::string searched;
    for (const std::string& c : pb::DataDirectoryCandidates()) searched += (searched.empty() ? "" : ", ") + c;
    Complain("cannot find the game's data (board layouts and sounds): none of " + searched +
             " is a folder; reinstall partyboard or set PB_DATA_DIR to its data folder");
    return 1;
  }

  if (options.headless && options.chaosSeconds > 0.0f) {
    GameRunner runner;
    const ChaosResult r = runner.PlayChaos(options.board, options.players > 0 ? options.players : 4,
                                           options.chaosSeconds, options.seed);
    std::printf("chaos board=%s seed=%llu seconds=%.0f actions=%d games=%d %s\n",
                options.board.empty() ? "Menu" : options.board.c_str(), static_cast<unsigned long long>(options.seed),
                options.chaosSeconds, r.actions, r.games,
                r.selfStalled ? ("stalled-on-itself at " + std::to_string(r.stalledAt) + "s waiting for " + r.waiting).c_str()
                              : "ok");
    return r.selfStalled ? 3 : 0;
  }
  if (options.headless) return options.board.empty() ? RunMenuHeadless(options) : RunHeadless(options);

  if (std::string missing = pb::MissingSystemFonts(); !missing.empty()) {
    Complain(missing);
    return 1;
  }

  pb::RuntimeOptions runtimeOptions;
  runtimeOptions.seed = options.seed;
  runtimeOptions.echoLog = !options.quiet;
  pb::ApplicationOptions appOptions;
  appOptions.screenshotPath = options.screenshotPath;
  appOptions.screenshotAt = options.screenshotAt;
  appOptions.exitAfterFirstFrame = options.exitAfterFirstFrame;
  // With no board named the program opens the menu, which makes its own settings record.
  const std::string scene = options.board.empty() ? GameRunner::OpeningScene() : options.board;
  // Without a menu the first board opens for four players.
  int players = options.players;
  if (players == 0 && options.board.empty() && scene == GameRunner::kFirstBoard) players = 4;
  TraceWriter trace(options.tracePath);
  // Set up and build the first scene while the window opens.
  auto prepare = [&](pb::Runtime& runtime) {
    pb::RegisterTestCard(runtime);
    GameRunner::RegisterScenes(runtime);
    PropSwitch::Set(runtime, options.props);
    if (players > 0 && scene != kTestCard && scene != GameRunner::kMenuScene)
      GameRunner::MakeSettingsRecord(runtime, players);
    if (!options.tracePath.empty()) {
      GameEventLog::Of(runtime).AddListener([&trace, &runtime](const GameEvent& e) {
        trace.Write(e);
        if (trace.failed()) runtime.RequestExit(1);
      });
    }
    if (options.autoplay) {
      pb::GameObject& driver = runtime.CreateObject("Autoplayer");
      auto& autoplay = driver.AddComponent<AutoplayDriver>();
      autoplay.games = options.games;
      autoplay.seed = options.seed;
      runtime.DontDestroyOnLoad(driver);
    }
    // A scene left behind lets go of the pictures only it drew (and so of their GL copies):
    // the menu's would otherwise stay through every board of the run.
    runtime.scenes().AddActiveSceneChanged([](const pb::Scene& previous, const pb::Scene&) {
      if (previous.IsValid()) ArtCache::ForgetUnusedPictures();
    });
    if (runtime.scenes().IsRegistered(scene)) runtime.scenes().LoadNow(scene);
  };
  pb::Application app(appOptions);
  if (!app.Open(runtimeOptions, prepare)) {
    Complain(app.error());
    return 1;
  }
  int status = app.Run(scene);
  if (!options.tracePath.empty() && !trace.Close()) {
    Complain("the trace could not be written to " + options.tracePath + ": " + trace.error() +
             (status == 1 ? "; the game was stopped" : ""));
    status = 1;
  }
  return LeaveWindowRun(status);
}
