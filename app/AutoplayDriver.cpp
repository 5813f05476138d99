#include "app/AutoplayDriver.h"

#include <cstdio>

#include "app/GameRunner.h"
#include "engine/core/Runtime.h"
#include "game/services/GameEventLog.h"

void AutoplayDriver::Awake() {
  autoplayer_ = std::make_unique<Autoplayer>(runtime());
  GameEventLog& events = GameEventLog::Of(runtime());
  listener_ = events.AddListener([this, &events](const GameEvent& e) {
    if (e.kind == GameEvent::Kind::Start) {
      board_ = e.board;
      players_ = static_cast<int>(e.players.size());
      rollsAtStart_ = events.rolls();
      startedAt_ = runtime().time().timeAsDouble();
      wallStart_ = std::chrono::steady_clock::now();
    } else if (e.kind == GameEvent::Kind::Win && wonAt_ < 0.0) {
      wonAt_ = runtime().time().timeAsDouble();
    }
  });
}

void AutoplayDriver::OnDestroy() {
  if (listener_) GameEventLog::Of(runtime()).RemoveListener(listener_);
  listener_ = 0;
}

void AutoplayDriver::Update() {
  // The autoplayer is a player at the screen: while it plays, the window never idles (an idle
  // window stops game time, and the autoplayer's thinking pause would never end).
  runtime().time().KeepAwake();
  if (wonAt_ < 0.0) {
    if (autoplayer_) autoplayer_->Tick();
    return;
  }
  double now = runtime().time().timeAsDouble();
  if (now - wonAt_ < kWinScreenSeconds) return;
  GameEventLog& events = GameEventLog::Of(runtime());
  ++finished_;
  GameResult result;
  result.won = true;
  result.winnerPort = events.winnerPort();
  result.winnerTeam = events.winnerTeam();
  result.turns = events.rolls() - rollsAtStart_;
  result.gameSeconds = wonAt_ - startedAt_;
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  std::uint64_t gameSeed = seed + static_cast<std::uint64_t>(finished_ - 1);
  std::printf("%s\n", GameRunner::SummaryLine(finished_, board_, players_, gameSeed, result).c_str());
  std::fflush(stdout);
  wonAt_ = -1.0;
  if (finished_ >= games) {
    runtime().RequestExit(0);
    return;
  }
  // The next game: its own seed, as headless runs number them, on the same board and seats.
  runtime().random().Seed(seed + static_cast<std::uint64_t>(finished_));
  autoplayer_ = std::make_unique<Autoplayer>(runtime());
  runtime().scenes().LoadScene(board_);
}
