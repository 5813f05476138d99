#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The program's command line.
struct GameOptions {
  std::string board;       // empty: the menu
  int players = 0;         // 0: the board's own default (no settings record)
  std::uint64_t seed = 1;
  bool headless = false;
  bool autoplay = false;
  bool props = true;        // --no-props: boards without their decorative props
  int games = 1;
  std::string tracePath;
  std::string screenshotPath;
  float screenshotAt = 2.0f;
  bool exitAfterFirstFrame = false;
  bool help = false;
  bool version = false;

  // Parses argv; on a mistake returns a message for the user instead.
  static std::optional<std::string> Parse(int argc, char** argv, GameOptions& out);
  static const char* Usage();
};
