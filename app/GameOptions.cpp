#include "app/GameOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool ParseInt(const char* text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

const char* GameOptions::Usage() {
  return "usage: partyboard [options]\n"
         "\n"
         "Opens the menu in a window. Options:\n"
         "  --board NAME          start a board directly: PirateIsland, HairSalon, LostMermaid,\n"
         "                        StickerPox, FloorIsLava (TestCard shows the renderer's test card)\n"
         "  --players N           number of players, 2..6 (with --board)\n"
         "  --seed S              seed of the game's random stream (default 1)\n"
         "  --headless            no window, no sound: run the game on its own\n"
         "  --autoplay            the autoplayer plays every seat with taps, as a person would;\n"
         "                        one summary line a finished game, exit 0 after the last\n"
         "  --games N             with --autoplay, play N games; game i uses seed S+i-1\n"
         "  --trace FILE          write one JSON object a line per game event\n"
         "  --no-props            build boards without their decorative props (same games)\n"
         "  --screenshot FILE     render a PNG after --at seconds of game time, then exit\n"
         "  --at SECONDS          game time of the screenshot (default 2)\n"
         "  --exit-after-first-frame  diagnostics: exit once the first frame is drawn\n"
         "  --help                print this help\n"
         "  --version             print the version\n";
}

std::optional<std::string> GameOptions::Parse(int argc, char** argv, GameOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--no-props") {
      o.props = false;
    } else if (a == "--exit-after-first-frame") {
      o.exitAfterFirstFrame = true;
    } else if (a == "--board") {
      if (!value(o.board) || o.board.empty()) return "--board needs a board name";
    } else if (a == "--players") {
      if (!value(v) || !ParseInt(v.c_str(), 2, 6, n)) return "--players needs a number from 2 to 6";
      o.players = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!value(v) || !ParseInt(v.c_str(), 0, (1LL << 62), n)) return "--seed needs a whole number";
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--games") {
      if (!value(v) || !ParseInt(v.c_str(), 1, 100000, n)) return "--games needs a number from 1 up";
      o.games = static_cast<int>(n);
    } else if (a == "--trace") {
      if (!value(o.tracePath) || o.tracePath.empty()) return "--trace needs a file name";
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath) || o.screenshotPath.empty()) return "--screenshot needs a file name";
    } else if (a == "--at") {
      if (!value(v)) return "--at needs a number of seconds";
      char* end = nullptr;
      float f = std::strtof(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(f >= 0.0f) || f > 36000.0f) return "--at needs a number of seconds";
      o.screenshotAt = f;
    } else {
      return "unknown option " + a + " (see --help)";
    }
  }
  return std::nullopt;
}
