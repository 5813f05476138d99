#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

// What happened in a game, as the board code reports it: the start, each roll, move and
// landing, answers to choice panels, side changes, re-deals, tile picks and new lava, hand-overs and the win. The autoplayer's trace and summary lines, the
// stall watchdog and tests listen here. Game code reports through GameEventLog::Of(runtime);
// with no listener a report costs one check.
struct PlayerSnapshot {
  int port = 0;
  std::string name;
  int tile = 0;  // index of the tile the piece stands on
  int tokens = 0;
  int lives = 0;
  bool alive = true;
  bool skip = false;
  bool jailed = false;
  std::string team = "none";
  // Rado Vuzuv look parts by option name; absent when the piece has none.
  std::optional<std::string> style, color, accessory;
};

struct GameEvent {
  enum class Kind { Start, Roll, Move, Land, Choice, Team, Shuffle, Turn, Win, Pick, Lava, Prop };
  Kind kind = Kind::Start;
  double time = 0.0;  // game seconds
  int port = 0;
  int value = 0;      // roll: face value
  int from = 0, to = 0;
  int tile = 0;
  std::string kindName;  // land: the tile kind's name
  std::string team;      // team, win: the side by name
  std::string option;    // choice: what the player chose
  std::string category;  // choice: which panel, when the board has several
  std::string purpose;   // pick: "rescue" or "lava"
  std::string name, reaction;  // prop: which prop reacted to the die, and how
  std::string board, ruleset;
  std::vector<std::string> tiles;      // start, shuffle: kinds by index
  std::vector<PlayerSnapshot> players; // start, land
};

class GameEventLog : public pb::Service {
 public:
  explicit GameEventLog(pb::Runtime& runtime) : runtime_(runtime) {}
  static GameEventLog& Of(pb::Runtime& runtime) { return runtime.GetService<GameEventLog>(); }

  void Start(std::string board, std::string ruleset, std::vector<std::string> tiles,
             std::vector<PlayerSnapshot> players);
  void Roll(int port, int value);
  void Move(int port, int from, int to);
  // Once all three phases of a landing have ended: the tile landed on, its kind at the
  // landing (a re-deal may have changed it since) and every player as the landing left them.
  void Land(int port, int tile, std::string kind, std::vector<PlayerSnapshot> players);
  // A player answered a choice panel: `option` by name, `category` the panel's (may be empty).
  void Choice(int port, std::string option, std::string category = {});
  // A player moved to another side.
  void Team(int port, std::string team);
  void Shuffle(std::vector<std::string> tiles);
  void Turn(int port);
  void Win(int port, std::string team);
  // A tile picked by tapping it (Vudid Od Udid): where the fairy carries the player ("rescue")
  // or where the lava goes ("lava"); and a tile turned to lava.
  void Pick(int port, int tile, std::string purpose);
  void Lava(int tile);
  // A decorative prop reacted to the die (for tests and for tuning where props stand). It is
  // no move of the game: it leaves lastEventTime alone, so props cannot hide a stalled game.
  void Prop(std::string name, std::string reaction);

  int AddListener(std::function<void(const GameEvent&)> listener);
  void RemoveListener(int id);

  // Counters kept whether or not anyone listens.
  int rolls() const { return rolls_; }
  double lastEventTime() const { return lastEventTime_; }
  bool won() const { return won_; }
  int winnerPort() const { return winnerPort_; }
  const std::string& winnerTeam() const { return winnerTeam_; }

 private:
  void Emit(GameEvent e, bool gameEvent = true);
  pb::Runtime& runtime_;
  std::vector<std::pair<int, std::function<void(const GameEvent&)>>> listeners_;
  int nextId_ = 1;
  int rolls_ = 0;
  double lastEventTime_ = 0.0;
  bool won_ = false;
  int winnerPort_ = 0;
  std::string winnerTeam_;
};
