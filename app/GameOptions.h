#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program's command line.
struct GameOptions {
  std::string board;       // empty: the program's opening board
  int players = 0;         // 0: the board's own default (no settings record)
  std::uint64_t seed = 1;
  bool headless = false;
  bool autoplay = false;
  int games = 1;
  bool gamesGiven = false;
  std::string tracePath;
  std::string screenshotPath;
  float screenshotAt = 2.0f;
  bool atGiven = false;
  bool quiet = false;
  float chaosSeconds = 0.0f;  // > 0: a careless player instead of the autoplayer, this long
  bool exitAfterFirstFrame = false;
  bool help = false;
  bool version = false;

  static constexpr int kMinPlayers = 2;
  static constexpr int kMaxPlayers = 6;
  static constexpr int kMaxGames = 100000;
  static constexpr std::uint64_t kMaxSeed = 9223372036854775807ULL;  // 2^63 - 1
  static constexpr float kMaxAt = 36000.0f;

  // Parses argv; on a mistake returns one line for the user (what was wrong, what is allowed;
  // the caller escapes it for the terminal)
  // instead. Flags that only make sense together are checked here too.
  static std::optional<std::string> Parse(int argc, char** argv, GameOptions& out);
  // The board names the program accepts: `boards` as registered. Nullopt when `board` is one.
  static std::optional<std::string> CheckBoard(const std::string& board, const std::vector<std::string>& boards);
  // Whether `path` can be written as a new or replaced file, without writing anything.
  // Nullopt when it can; else why not.
  static std::optional<std::string> CheckWritable(const std::string& path);
  // The help text. `boards`: the names --board takes; `opening`: what opens with no --board.
  static std::string Usage(const std::vector<std::string>& boards, const std::string& opening);
};
