#include "app/GameRunner.h"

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

std::string GameRunner::DescribeWaiting(Runtime& runtime) {
  PseudoTurnManager* turns = runtime.FindObjectOfType<PseudoTurnManager>();
  movementManager* board = movementManager::Instance(runtime);
  if (!turns || !board) return "no board is loaded";
  if (!turns->turnIsRunning) return "waiting for a throw of the die";
  if (turns->pieceIsMoving) return "movement (pieceIsMoving)";
  std::string phases;
  if (turns->tileLogicIsBeingExecuted) phases += " tileLogicIsBeingExecuted";
  if (turns->tileAnimationIsPlaying) phases += " tileAnimationIsPlaying";
  if (turns->tileTweenIsPlaying) phases += " tileTweenIsPlaying";
  if (!phases.empty()) return "landing phases:" + phases;
  if (board->introAnimationIsPlaying) return "hand-over (introAnimationIsPlaying)";
  return "turn routine between phases";
}

GameResult GameRunner::Play(const GameOptions& options, std::uint64_t seed, std::FILE* trace) {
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
  TraceWriter writer(trace);
  if (trace) events.AddListener([&](const GameEvent& e) { writer.Write(e); });

  runtime.scenes().LoadNow(options.board);
  Autoplayer autoplayer(runtime);
  const float dt = 1.0f / 60.0f;
  GameResult result;
  while (true) {
    if (options.autoplay) autoplayer.Tick();
    runtime.Step(dt);
    double now = runtime.time().timeAsDouble();
    if (events.won()) break;
    if (now - events.lastEventTime() > kStallSeconds || now > kMaxGameSeconds) {
      result.stalled = true;
      result.waiting = DescribeWaiting(runtime);
      break;
    }
  }
  result.won = events.won();
  result.winnerPort = events.winnerPort();
  result.winnerTeam = events.winnerTeam();
  if (movementManager* board = movementManager::Instance(runtime)) {
    result.players = static_cast<int>(board->players.size());
    for (auto& p : board->players)
      if (p && p->PlayerPort == result.winnerPort) {
        result.winnerTokens = p->tokens;
        result.winnerLookParts = (p->hasHairStyle ? 1 : 0) + (p->hasHairColor ? 1 : 0) + (p->hasAccessory ? 1 : 0);
      }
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
