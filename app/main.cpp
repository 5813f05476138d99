// partyboard: the game's program. See --help.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Runtime.h"

#ifndef PB_VERSION
#define PB_VERSION "dev"
#endif

namespace {

void PrintUsage() {
  std::printf(
      "usage: partyboard [options]\n"
      "\n"
      "Opens the menu in a window. Options:\n"
      "  --board NAME          start a board directly (PirateIsland, HairSalon, LostMermaid,\n"
      "                        StickerPox, FloorIsLava) [coming]\n"
      "  --players N           number of players, 2..6 [coming]\n"
      "  --seed S              seed of the game's random stream (default 1)\n"
      "  --headless            no window, no sound: run the game loop on its own\n"
      "  --autoplay            the autoplayer plays every seat with taps [coming]\n"
      "  --games N             with --autoplay, play N games in a row [coming]\n"
      "  --trace FILE          write one JSON object a line per game event [coming]\n"
      "  --screenshot FILE     render to a PNG after --at seconds of game time, then exit [coming]\n"
      "  --at SECONDS          game time of the screenshot (default 2) [coming]\n"
      "  --help                print this help\n"
      "  --version             print the version\n");
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  unsigned long long seed = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "partyboard: %s needs a value\n", flag);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      PrintUsage();
      return 0;
    } else if (a == "--version") {
      std::printf("partyboard %s\n", PB_VERSION);
      return 0;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--seed") {
      seed = std::strtoull(value("--seed"), nullptr, 10);
    } else {
      std::fprintf(stderr, "partyboard: unknown option %s (see --help)\n", a.c_str());
      return 2;
    }
  }
  if (!headless) {
    std::fprintf(stderr, "partyboard: the window build is coming; run with --headless\n");
    return 1;
  }
  pb::RuntimeOptions options;
  options.seed = seed;
  options.headless = true;
  pb::Runtime runtime(options);
  // An empty scene for one second of game time.
  for (int frame = 0; frame < 60; ++frame) runtime.Step(1.0f / 60.0f);
  return 0;
}
