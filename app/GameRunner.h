#pragma once
#include <cstdint>
#include <string>

#include "app/GameOptions.h"

namespace pb {
class Runtime;
}

struct GameResult {
  bool won = false;
  bool stalled = false;
  int winnerPort = 0;
  int winnerTokens = 0;
  int winnerLookParts = 0;  // Rado Vuzuv: hair style, hair colour and accessory held
  std::string winnerTeam;
  int players = 0;
  int turns = 0;  // throws of the die
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  std::string waiting;  // on a stall: which turn phase was waiting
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
  // What the turn sequencer is waiting for, in words (for stall reports).
  static std::string DescribeWaiting(pb::Runtime& runtime);

  GameResult Play(const GameOptions& options, std::uint64_t seed, std::FILE* trace);
  static std::string SummaryLine(int index, const std::string& board, int players, std::uint64_t seed,
                                 const GameResult& result);
};
