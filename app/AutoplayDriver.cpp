/*
 * Links the autoplayer to the running window through the game event log. Awake subscribes to the
 * log: a Start event stores the baselines, and a Win event turns the differences from them into a
 * printed summary line. Update ticks the autoplayer once a frame until the last requested win is
 * recorded, then only waits for the moment to request the exit. OnDestroy drops the subscription,
 * whose callback captures this object.
 */
#include "app/AutoplayDriver.h"

#include <cstdio>

#include "app/GameRunner.h"
#include "engine/core/Runtime.h"
#include "game/board/movementManager.h"
#include "game/services/GameEventLog.h"

void AutoplayDriver::Awake() {
  autoplayer_ = std::make_unique<Autoplayer>(runtime());
  GameEventLog& events = GameEventLog::Of(runtime());
  listener_ = events.AddListener([this, &events](const GameEvent& e) {
    if (e.kind == GameEvent::Kind::Start) {
      rollsAtStart_ = events.rolls();
      startedAt_ = e.time;
      wallStart_ = std::chrono::steady_clock::now();
    } else if (e.kind == GameEvent::Kind::Win) {
      Finished(e.port, e.team);
    }
  });
}

void AutoplayDriver::OnDestroy() {
  // Zero stands for no subscription, so a call without a listener removes nothing.
  if (listener_) GameEventLog::Of(runtime()).RemoveListener(listener_);
  listener_ = 0;
}

void AutoplayDriver::Finished(int winnerPort, const std::string& winnerTeam) {
  ++finished_;
  GameResult result;
  result.won = true;
  result.winnerPort = winnerPort;
  result.winnerTeam = winnerTeam;
  result.turns = GameEventLog::Of(runtime()).rolls() - rollsAtStart_;
  result.gameSeconds = runtime().time().timeAsDouble() - startedAt_;
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  if (movementManager* board = movementManager::Instance(runtime())) result.players = static_cast<int>(board->players.size());
  const std::string board = runtime().scenes().GetActiveScene().name;
  std::printf("%s\n", GameRunner::SummaryLine(finished_, board, result.players, seed, result).c_str());
  std::fflush(stdout);
  // A value of 0 or more makes Update stop ticking the autoplayer. With games at 3, the first two
  // wins leave it negative and play goes on.
  if (finished_ >= games) lastWonAt_ = runtime().time().timeAsDouble();
}

void AutoplayDriver::Update() {
  // The autoplayer is a player at the screen: while it plays, the window never idles (an idle
  // window stops game time, and the autoplayer's thinking pause would never end).
  runtime().time().KeepAwake();
  if (lastWonAt_ < 0.0) {
    if (autoplayer_) autoplayer_->Tick();
    return;
  }
  if (runtime().time().timeAsDouble() - lastWonAt_ >= kWinScreenSeconds) runtime().RequestExit(0);
}
