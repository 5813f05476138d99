#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace pb {
class Runtime;
}
class TraceWriter;

struct GameResult {
  bool won = false;
  bool stalled = false;
  // Still being played when the longest game we wait for was up: too long, not stuck.
  bool unfinished = false;
  int winnerPort = 0;
  int winnerTokens = 0;
  int winnerLookParts = 0;  // Rado Vuzuv: hair style, hair colour and accessory held
  std::string winnerTeam;
  int players = 0;
  int turns = 0;  // throws of the die
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  std::string waiting;  // on a stall: which turn phase was waiting
  std::string refused;  // the board did not start: why (the layout checker's reason)
  std::string traceError;  // the trace could not be written: why (the game was stopped)
};

struct ChaosResult {
  int actions = 0;
  int games = 0;            // boards played to a win along the way
  bool selfStalled = false; // the game waited on itself with no progress for kSelfStallSeconds
  double stalledAt = 0.0;
  std::string waiting;
};

// Plays whole games headless: one runtime per game, stepped at a fixed 1/60 s so the same seed
// and flags give the same game on every machine.
class GameRunner {
 public:
  // A game that reports nothing for this long has stalled.
  static constexpr double kStallSeconds = 600.0;
  // Longest game we wait for, whatever happens.
  static constexpr double kMaxGameSeconds = 4.0 * 3600.0;

  // Makes the settings record for `players` seats (characters 0..players-1, the record's
  // default colours) so the board starts as if the menu had been used.
  static void MakeSettingsRecord(pb::Runtime& runtime, int players);
  // Registers every scene of the game with the runtime.
  static void RegisterScenes(pb::Runtime& runtime);
  static constexpr const char* kMenuScene = "Menu";
  // What the program opens while there is no menu.
  static constexpr const char* kFirstBoard = "PirateIsland";
  // The names --board takes: every registered scene but the menu.
  static std::vector<std::string> BoardNames();
  // The scene the program opens with no --board: the menu once it exists, else the first board.
  static std::string OpeningScene();
  // What the turn sequencer is waiting for, in words, to follow "waiting for" (stall reports).
  static std::string DescribeWaiting(pb::Runtime& runtime);

  // One game; events go to `trace` when given. A trace write that fails stops the game.
  GameResult Play(const GameOptions& options, std::uint64_t seed, TraceWriter* trace);
  // No landing, hand-over or move takes this long; a game that waits on itself for longer has
  // stalled. (Waiting for a throw, a pick or a choice is waiting on the player.)
  static constexpr double kSelfStallSeconds = 120.0;
  // A careless player (ChaosPlayer, seeded by `seed`) on `board` (empty: the menu) for
  // `seconds` of game time; the game's own stream is seeded by `seed` too.
  ChaosResult PlayChaos(const std::string& board, int players, double seconds, std::uint64_t seed);
  // Plays `options.games` games in one run through the menu, as a person would: the
  // autoplayer picks the board, the players and their characters, plays, and takes the
  // way back to the menu after each win. `finished` gets each game's board and result as
  // it ends; a stall ends the run (the last result has `stalled`), and so does a trace write
  // that fails (the last result has `traceError`).
  void PlayThroughMenu(const GameOptions& options, TraceWriter* trace,
                       const std::function<void(const std::string& board, const GameResult&)>& finished);
  static std::string SummaryLine(int index, const std::string& board, int players, std::uint64_t seed,
                                 const GameResult& result);
};
