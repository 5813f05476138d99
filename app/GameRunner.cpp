#include "app/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/Autoplayer.h"
#include "app/TraceWriter.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Runtime.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"
#include "game/services/GameEventLog.h"

using namespace pb;

void GameRunner::MakeSettingsRecord(Runtime& runtime, int players) {
  GameObject& o = runtime.CreateObject("GameSettingsData");
  auto& record = o.AddComponent<GameSettingsData>();
  record.playerCount = players;
  for (int i = 0; i < players; ++i) record.playerCharacters[i] = i;
  runtime.DontDestroyOnLoad(o);
}

void GameRunner::RegisterScenes(Runtime& runtime) { RegisterGameScenes(runtime); }

namespace {
constexpr const char* kMenuScene = "Menu";
constexpr const char* kFirstBoard = "PirateIsland";

std::vector<std::string> RegisteredScenes() {
  RuntimeOptions ro;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  Runtime runtime(ro);
  GameRunner::RegisterScenes(runtime);
  return runtime.scenes().RegisteredNames();
}
}  // namespace

std::vector<std::string> GameRunner::BoardNames() {
  std::vector<std::string> names = RegisteredScenes();
  std::erase(names, std::string(kMenuScene));
  return names;
}

std::string GameRunner::OpeningScene() {
  for (const std::string& name : RegisteredScenes())
    if (name == kMenuScene) return name;
  return kFirstBoard;
}

std::string GameRunner::DescribeWaiting(Runtime& runtime) {
  PseudoTurnManager* turns = runtime.FindObjectOfType<PseudoTurnManager>();
  movementManager* board = movementManager::Instance(runtime);
  if (!turns || !board) return "a board (none is loaded)";
  if (!turns->turnIsRunning) return "a throw of the die";
  if (turns->pieceIsMoving) return "movement (pieceIsMoving)";
  std::string phases;
  if (turns->tileLogicIsBeingExecuted) phases += " tileLogicIsBeingExecuted";
  if (turns->tileAnimationIsPlaying) phases += " tileAnimationIsPlaying";
  if (turns->tileTweenIsPlaying) phases += " tileTweenIsPlaying";
  if (!phases.empty()) return "landing phases:" + phases;
  if (board->introAnimationIsPlaying) return "hand-over (introAnimationIsPlaying)";
  return "the turn routine between phases";
}

GameResult GameRunner::Play(const GameOptions& options, std::uint64_t seed, TraceWriter* trace) {
  auto wallStart = std::chrono::steady_clock::now();
  RuntimeOptions ro;
  ro.seed = seed;
  ro.headless = true;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  Runtime runtime(ro);
  RegisterScenes(runtime);
  if (options.players > 0) MakeSettingsRecord(runtime, options.players);

  GameEventLog& events = GameEventLog::Of(runtime);
  if (trace) events.AddListener([trace](const GameEvent& e) { trace->Write(e); });

  GameResult result;
  const std::size_t linesBefore = runtime.log().lines().size();
  runtime.scenes().LoadNow(options.board);
  if (!movementManager::Instance(runtime)) {
    // A refused board leaves a notice instead of a board; the last warning of its load says why.
    result.refused = "the board " + options.board + " did not start";
    const auto& lines = runtime.log().lines();
    for (std::size_t i = std::min(linesBefore, lines.size()); i < lines.size(); ++i)
      if (lines[i].level == LogLevel::Warning) result.refused = lines[i].message;
    return result;
  }
  Autoplayer autoplayer(runtime);
  const float dt = 1.0f / 60.0f;
  while (true) {
    if (options.autoplay) autoplayer.Tick();
    runtime.Step(dt);
    double now = runtime.time().timeAsDouble();
    if (trace && trace->failed()) {
      result.traceError = trace->error();
      break;
    }
    if (events.won()) break;
    if (now - events.lastEventTime() > kStallSeconds || now > kMaxGameSeconds) {
      result.stalled = true;
      result.waiting = DescribeWaiting(runtime);
      break;
    }
  }
  if (trace && !trace->Flush() && result.traceError.empty()) result.traceError = trace->error();
  result.won = events.won();
  result.winnerPort = events.winnerPort();
  result.winnerTeam = events.winnerTeam();
  if (movementManager* board = movementManager::Instance(runtime)) {
    result.players = static_cast<int>(board->players.size());
    for (auto& p : board->players)
      if (p && p->PlayerPort == result.winnerPort) result.winnerTokens = p->tokens;
  }
  result.turns = events.rolls();
  result.gameSeconds = runtime.time().timeAsDouble();
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result;
}

std::string GameRunner::SummaryLine(int index, const std::string& board, int players, std::uint64_t seed,
                                    const GameResult& r) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "game %d board=%s players=%d seed=%llu winner=P%d turns=%d game_time=%.1fs wall=%.2fs",
                index, board.c_str(), players, static_cast<unsigned long long>(seed), r.winnerPort, r.turns,
                r.gameSeconds, r.wallSeconds);
  return buf;
}
