/*
 * Turns each report into a GameEvent that has its kind's own fields filled and the rest at their
 * defaults, then hands it to Emit, which stamps the game time and calls the listeners in the order
 * they were added. Roll and Win update their counters before emitting, so a listener that reads
 * the log back sees the new values. Past events are not kept.
 */
#include "game/services/GameEventLog.h"

#include <algorithm>

void GameEventLog::Emit(GameEvent e, bool gameEvent) {
  e.time = runtime_.time().timeAsDouble();
  // Set before the listeners run, so they read this event's time; only Prop passes false.
  if (gameEvent) lastEventTime_ = e.time;
  // Iterates over a copy because a listener may add or remove listeners while it is called, which
  // would invalidate a loop over listeners_. One added during an event first hears the next event;
  // one removed during it still gets this one.
  auto copy = listeners_;
  for (auto& [id, fn] : copy) fn(e);
}

void GameEventLog::Start(std::string board, std::string ruleset, std::vector<std::string> tiles,
                         std::vector<PlayerSnapshot> players) {
  GameEvent e;
  e.kind = GameEvent::Kind::Start;
  e.board = std::move(board);
  e.ruleset = std::move(ruleset);
  e.tiles = std::move(tiles);
  e.players = std::move(players);
  Emit(std::move(e));
}

void GameEventLog::Roll(int port, int value) {
  ++rolls_;
  GameEvent e;
  e.kind = GameEvent::Kind::Roll;
  e.port = port;
  e.value = value;
  Emit(std::move(e));
}

void GameEventLog::Move(int port, int from, int to) {
  GameEvent e;
  e.kind = GameEvent::Kind::Move;
  e.port = port;
  e.from = from;
  e.to = to;
  Emit(std::move(e));
}

void GameEventLog::Land(int port, int tile, std::string kind, std::vector<PlayerSnapshot> players) {
  GameEvent e;
  e.kind = GameEvent::Kind::Land;
  e.port = port;
  e.tile = tile;
  e.kindName = std::move(kind);
  e.players = std::move(players);
  Emit(std::move(e));
}

void GameEventLog::Choice(int port, std::string option, std::string category) {
  GameEvent e;
  e.kind = GameEvent::Kind::Choice;
  e.port = port;
  e.option = std::move(option);
  e.category = std::move(category);
  Emit(std::move(e));
}

void GameEventLog::Team(int port, std::string team) {
  GameEvent e;
  e.kind = GameEvent::Kind::Team;
  e.port = port;
  e.team = std::move(team);
  Emit(std::move(e));
}

void GameEventLog::Shuffle(std::vector<std::string> tiles) {
  GameEvent e;
  e.kind = GameEvent::Kind::Shuffle;
  e.tiles = std::move(tiles);
  Emit(std::move(e));
}

void GameEventLog::Turn(int port) {
  GameEvent e;
  e.kind = GameEvent::Kind::Turn;
  e.port = port;
  Emit(std::move(e));
}

void GameEventLog::Win(int port, std::string team) {
  won_ = true;
  winnerPort_ = port;
  // Copied here, because `team` is moved into the event below.
  winnerTeam_ = team;
  GameEvent e;
  e.kind = GameEvent::Kind::Win;
  e.port = port;
  e.team = std::move(team);
  Emit(std::move(e));
}

void GameEventLog::Prop(std::string name, std::string reaction) {
  // Nothing is lost by leaving early: a prop changes no counter and no event time.
  if (listeners_.empty()) return;
  GameEvent e;
  e.kind = GameEvent::Kind::Prop;
  e.name = std::move(name);
  e.reaction = std::move(reaction);
  Emit(std::move(e), false);
}

void GameEventLog::Pick(int port, int tile, std::string purpose) {
  GameEvent e;
  e.kind = GameEvent::Kind::Pick;
  e.port = port;
  e.tile = tile;
  e.purpose = std::move(purpose);
  Emit(std::move(e));
}

void GameEventLog::Lava(int tile) {
  GameEvent e;
  e.kind = GameEvent::Kind::Lava;
  e.tile = tile;
  Emit(std::move(e));
}

int GameEventLog::AddListener(std::function<void(const GameEvent&)> listener) {
  // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
  // newer listener.
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void GameEventLog::RemoveListener(int id) {
  // An id that is not in the list removes nothing.
  std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}
