#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/GameRunner.h"
#include "app/TraceWriter.h"

namespace pb::test {

// A whole autoplayed headless game and the trace it wrote, as one string.
struct TracedGame {
  GameResult result;
  std::string trace;

  // The trace without the props' own lines: how the scenery reacted is not part of the game.
  std::string WithoutProps() const {
    std::string game;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
      if (line.find("\"event\":\"prop\"") == std::string::npos) game += line + "\n";
    return game;
  }
};

inline TracedGame PlayTraced(const std::string& board, int players, std::uint64_t seed, bool props = true) {
  GameOptions options;
  options.board = board;
  options.players = players;
  options.autoplay = true;
  options.headless = true;
  options.props = props;
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  TracedGame game;
  GameRunner runner;
  {
    TraceWriter writer(out);
    game.result = runner.Play(options, seed, &writer);
  }
  std::fclose(out);
  game.trace.assign(buffer, size);
  std::free(buffer);
  return game;
}

}  // namespace pb::test
