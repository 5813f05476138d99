/*
 * Builds runtimes without a window and steps them at a sixtieth of a second until a game or a time
 * span is over. Play runs one board, PlayThroughMenu keeps a single runtime for a series of games
 * begun from the menu, and PlayChaos feeds random input for a stretch of game time. Each registers
 * the scenes and adds its listeners before the first load, then loops over player input, one Step
 * and its end tests. The event log tells them who won and when something last happened; stalls are
 * measured in game time, so a slow machine does not cause one.
 */
#include "app/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/Autoplayer.h"
#include "app/ChaosPlayer.h"
#include "app/TraceWriter.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Runtime.h"
#include "game/props/PropSwitch.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"
#include "game/services/GameEventLog.h"

using namespace pb;

// Seat i gets character i, so three players get 0, 1 and 2. Play and PlayChaos call this before
// loading the board, and DontDestroyOnLoad carries the record through that load.
void GameRunner::MakeSettingsRecord(Runtime& runtime, int players) {
  GameObject& o = runtime.CreateObject("GameSettingsData");
  auto& record = o.AddComponent<GameSettingsData>();
  record.playerCount = players;
  for (int i = 0; i < players; ++i) record.playerCharacters[i] = i;
  // The record outlives the board: back in the menu it is the one the menu uses (the menu's
  // own copy gives way to it), so it carries the menu's boards as the menu's record would.
  record.modeScenes = GameSettingsData::MenuModeScenes();
  runtime.DontDestroyOnLoad(o);
}

void GameRunner::RegisterScenes(Runtime& runtime) { RegisterGameScenes(runtime); }

namespace {

// The names are known only to a runtime that has registered the scenes, so a silent one is built
// for the question and dropped on return. Every call pays for that again.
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

// Falls back to the first board when no menu is registered.
std::string GameRunner::OpeningScene() {
  for (const std::string& name : RegisteredScenes())
    if (name == kMenuScene) return name;
  return kFirstBoard;
}

// The tests run from the outermost state inwards and the first match wins, so a later line can
// rely on the earlier ones: past the turnIsRunning test, a turn is under way.
std::string GameRunner::DescribeWaiting(Runtime& runtime) {
  PseudoTurnManager* turns = runtime.FindObjectOfType<PseudoTurnManager>();
  movementManager* board = movementManager::Instance(runtime);
  if (!turns || !board) return "a board (none is loaded)";
  if (!turns->turnIsRunning) return "a throw of the die";
  if (turns->pieceIsMoving) return "movement (pieceIsMoving)";
  // Several landing flags can be set at once, so they are gathered: logic and tween together give
  // "landing phases: tileLogicIsBeingExecuted tileTweenIsPlaying".
  std::string phases;
  if (turns->tileLogicIsBeingExecuted) phases += " tileLogicIsBeingExecuted";
  if (turns->tileAnimationIsPlaying) phases += " tileAnimationIsPlaying";
  if (turns->tileTweenIsPlaying) phases += " tileTweenIsPlaying";
  if (!phases.empty()) return "landing phases:" + phases;
  if (board->introAnimationIsPlaying) return "hand-over (introAnimationIsPlaying)";
  return "the turn routine between phases";
}

// The seed comes from the parameter and options.seed is not read, so a caller can play many seeds
// with one set of options.
GameResult GameRunner::Play(const GameOptions& options, std::uint64_t seed, TraceWriter* trace) {
  auto wallStart = std::chrono::steady_clock::now();
  RuntimeOptions ro;
  ro.seed = seed;
  ro.headless = true;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  Runtime runtime(ro);
  RegisterScenes(runtime);
  // The prop switch and the settings record are in place before LoadNow, so that they are there
  // while the board is built.
  PropSwitch::Set(runtime, options.props);
  if (options.players > 0) MakeSettingsRecord(runtime, options.players);

  GameEventLog& events = GameEventLog::Of(runtime);
  if (trace) events.AddListener([trace](const GameEvent& e) { trace->Write(e); });

  GameResult result;
  // Marks where this load's log lines begin, so that an earlier warning is not taken for the
  // reason of a refusal.
  const std::size_t linesBefore = runtime.log().lines().size();
  runtime.scenes().LoadNow(options.board);
  if (!movementManager::Instance(runtime)) {
    // A refused board leaves a notice instead of a board; the last warning of its load says why.
    result.refused = "the board " + options.board + " did not start";
    const auto& lines = runtime.log().lines();
    // Each warning overwrites the one before, leaving the last. The min keeps the start within the
    // list should it have become shorter.
    for (std::size_t i = std::min(linesBefore, lines.size()); i < lines.size(); ++i)
      if (lines[i].level == LogLevel::Warning) result.refused = lines[i].message;
    return result;
  }
  Autoplayer autoplayer(runtime);
  const float dt = 1.0f / 60.0f;
  while (true) {
    // Without autoplay nothing taps, and the loop still ends through the stall or time limit.
    if (options.autoplay) autoplayer.Tick();
    runtime.Step(dt);
    double now = runtime.time().timeAsDouble();
    if (trace && trace->failed()) {
      result.traceError = trace->error();
      break;
    }
    if (events.won()) break;
    // Counts from the last logged event, not from the start, so a long game that keeps producing
    // events is not a stall.
    if (now - events.lastEventTime() > kStallSeconds) {
      result.stalled = true;
      result.waiting = DescribeWaiting(runtime);
      break;
    }
    if (now > kMaxGameSeconds) {
      result.unfinished = true;
      break;
    }
  }
  // Buffered output can still fail here, after the loop's last test. An error already recorded is
  // kept, as it came first.
  if (trace && !trace->Flush() && result.traceError.empty()) result.traceError = trace->error();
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
  // This runtime holds a single game, so the log's totals are the game's own and no starting count
  // is subtracted.
  result.turns = events.rolls();
  result.gameSeconds = runtime.time().timeAsDouble();
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result;
}

std::string GameRunner::SummaryLine(int index, const std::string& board, int players, std::uint64_t seed,
                                    const GameResult& r) {
  // snprintf cuts an overlong line to fit and still terminates it. The cast of the seed matches
  // %llu, as std::uint64_t need not be unsigned long long.
  char buf[512];
  std::snprintf(buf, sizeof buf, "game %d board=%s players=%d seed=%llu winner=P%d turns=%d game_time=%.1fs wall=%.2fs",
                index, board.c_str(), players, static_cast<unsigned long long>(seed), r.winnerPort, r.turns,
                r.gameSeconds, r.wallSeconds);
  return buf;
}

// All games share one runtime and one random stream seeded once from options.seed. The callback
// gets one result per win; a trace error or a stall is handed over as a final result without won
// set, and ends the series early.
void GameRunner::PlayThroughMenu(const GameOptions& options, TraceWriter* trace,
                                 const std::function<void(const std::string&, const GameResult&)>& finished) {
  RuntimeOptions ro;
  ro.seed = options.seed;
  ro.headless = true;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  Runtime runtime(ro);
  RegisterScenes(runtime);
  PropSwitch::Set(runtime, options.props);
  GameEventLog& events = GameEventLog::Of(runtime);
  if (trace) events.AddListener([trace](const GameEvent& e) { trace->Write(e); });
  // Each game is reckoned from its own start.
  int rollsAtStart = 0;
  double startedAt = 0.0;
  auto wallStart = std::chrono::steady_clock::now();
  bool wonThisGame = false;
  GameResult last;
  // The listener only notes the win. The remaining figures are filled in after Step returns, so
  // the callback is not run from inside the log's notification.
  events.AddListener([&](const GameEvent& e) {
    if (e.kind == GameEvent::Kind::Start) {
      rollsAtStart = events.rolls();
      startedAt = e.time;
      wallStart = std::chrono::steady_clock::now();
    } else if (e.kind == GameEvent::Kind::Win) {
      wonThisGame = true;
      // Starts from a blank result so that tokens or player counts of the previous game cannot
      // carry over.
      last = GameResult{};
      last.won = true;
      last.winnerPort = e.port;
      last.winnerTeam = e.team;
    }
  });
  runtime.scenes().LoadNow("Menu");
  Autoplayer autoplayer(runtime);
  const float dt = 1.0f / 60.0f;
  int played = 0;
  double lastProgress = 0.0;
  while (played < options.games) {
    autoplayer.Tick();
    runtime.Step(dt);
    const double now = runtime.time().timeAsDouble();
    // Takes the later of the last event and the last win handled, so the stall clock does not move
    // backwards.
    lastProgress = std::max(lastProgress, events.lastEventTime());
    if (trace && trace->failed()) {
      GameResult failed;
      failed.traceError = trace->error();
      finished(runtime.scenes().GetActiveScene().name, failed);
      return;
    }
    if (wonThisGame) {
      wonThisGame = false;
      const std::string board = runtime.scenes().GetActiveScene().name;
      if (movementManager* manager = movementManager::Instance(runtime)) {
        last.players = static_cast<int>(manager->players.size());
        for (auto& p : manager->players)
          if (p && p->PlayerPort == last.winnerPort) last.winnerTokens = p->tokens;
      }
      // The log counts rolls across the whole series: 95 now and 60 at this game's start make 35
      // turns.
      last.turns = events.rolls() - rollsAtStart;
      last.gameSeconds = now - startedAt;
      last.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      ++played;
      lastProgress = now;
      finished(board, last);
      // Goes straight to the loop condition, so the last requested game ends the series without a
      // stall test.
      continue;
    }
    if (now - lastProgress > kStallSeconds) {
      GameResult stalled;
      stalled.stalled = true;
      stalled.gameSeconds = now - startedAt;
      stalled.waiting = runtime.scenes().GetActiveScene().name == "Menu" ? "the menu" : DescribeWaiting(runtime);
      finished(runtime.scenes().GetActiveScene().name, stalled);
      return;
    }
  }
}

namespace {

// Whether the game, on a board, is busy with something only it can finish: a move, a landing
// or a hand-over, and no choice or pick is waiting for the player.
bool WaitingOnItself(Runtime& runtime) {
  PseudoTurnManager* turns = runtime.FindObjectOfType<PseudoTurnManager>();
  movementManager* board = movementManager::Instance(runtime);
  // Without a running turn the game is waiting for a throw, which is the player's to make; a
  // finished game or a missing board is not a stall either.
  if (!turns || !board || board->gameOver || !turns->turnIsRunning) return false;
  for (GameObject* o : runtime.FindGameObjectsWithTag("AutoplayChoice"))
    if (o->activeInHierarchy()) return false;
  if (!runtime.FindGameObjectsWithTag("Selection Tile").empty()) return false;
  return true;
}

}  // namespace

// The same seed starts the game's stream and the careless player's, which are separate generators.
// An empty board name starts at the menu and makes no settings record, leaving players unused.
ChaosResult GameRunner::PlayChaos(const std::string& board, int players, double seconds, std::uint64_t seed) {
  RuntimeOptions ro;
  ro.seed = seed;
  ro.headless = true;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  Runtime runtime(ro);
  RegisterScenes(runtime);
  if (!board.empty()) MakeSettingsRecord(runtime, players);
  GameEventLog& events = GameEventLog::Of(runtime);
  ChaosResult result;
  events.AddListener([&](const GameEvent& e) {
    if (e.kind == GameEvent::Kind::Win) ++result.games;
  });
  runtime.scenes().LoadNow(board.empty() ? "Menu" : board);
  ChaosPlayer player(runtime, seed);
  // Game time at which the current busy spell began; negative while none is being timed.
  double busySince = -1.0;
  double lastEvent = events.lastEventTime();
  int scene = runtime.scenes().GetActiveScene().handle;
  while (runtime.time().timeAsDouble() < seconds) {
    player.Tick();
    runtime.Step(1.0f / 60.0f);
    const double now = runtime.time().timeAsDouble();
    const int active = runtime.scenes().GetActiveScene().handle;
    // The spell is broken when the player could act, an event was logged or the scene changed.
    // Both reference values are then renewed, so the next spell is compared with the present
    // state.
    if (!WaitingOnItself(runtime) || events.lastEventTime() != lastEvent || active != scene) {
      busySince = -1.0;
      lastEvent = events.lastEventTime();
      scene = active;
      continue;
    }
    if (busySince < 0.0) busySince = now;
    // The spell has to be unbroken: busy from 40.0 s on, the run counts as stalled once now passes
    // 40.0 + kSelfStallSeconds, and one logged event in between starts the timing afresh.
    if (now - busySince > kSelfStallSeconds) {
      result.selfStalled = true;
      result.stalledAt = now;
      result.waiting = DescribeWaiting(runtime);
      break;
    }
  }
  result.actions = player.actions();
  return result;
}
