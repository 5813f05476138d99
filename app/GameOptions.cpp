/*
 * Turns argv into a GameOptions and supplies the checks and help text that go with it. Parse reads
 * the arguments from left to right, then tests which options go together; the first mistake ends
 * it with one message and leaves the fields read so far as they are. Parse does not look at the
 * list of boards or at the disk: CheckBoard and CheckWritable do that as separate calls, with the
 * board list passed in.
 */
#include "app/GameOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kOptionList =
    "--board, --players, --seed, --headless, --autoplay, --games, --trace, --screenshot, --at, --quiet, --chaos, "
    "--exit-after-first-frame, --help, --version";

// A whole decimal number in lo..hi, nothing else (no sign for unsigned ranges, no spaces).
bool ParseWhole(const std::string& text, std::uint64_t lo, std::uint64_t hi, std::uint64_t& out) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits. Longer text is turned away
  // before conversion, even when it is only padded with zeros.
  if (text.empty() || text.size() > 20) return false;
  // strtoull would accept leading spaces and a sign, and would wrap "-1" round to a huge value, so
  // only digits get through to it.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // Twenty digits can still overflow. strtoull reports that in errno but does not reset errno on
  // success, so an old error has to be cleared first.
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  // Written on success only; after a refusal the caller's value is unchanged.
  out = v;
  return true;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out;
}

}  // namespace

// The limits of --seed and --games come from the constants that Parse enforces. The ranges of
// --players and --at are written out in the text, so a change to their constants has to be made
// here and in Parse's messages too.
std::string GameOptions::Usage(const std::vector<std::string>& boards, const std::string& opening) {
  std::string text =
      "usage: partyboard [options]\n"
      "\n"
      "With no options it opens " + opening + " in a window. Options:\n"
      "  --board NAME          start a board directly: " + Join(boards) + "\n"
      "  --players N           with --board, the number of players, 2..6 (default: the board's own)\n"
      "  --seed S              seed of the game's random stream, 0.." + std::to_string(kMaxSeed) + " (default 1)\n"
      "  --headless            no window, no sound: run the game on its own (needs --board, or\n"
      "                        --autoplay, which then plays every game through the menu)\n"
      "  --autoplay            the autoplayer plays every seat with taps, as a person would;\n"
      "                        one summary line a finished game on standard output, exit 0\n"
      "                        after the last game (also in a window)\n"
      "  --games N             with --autoplay, play N games (1.." + std::to_string(kMaxGames) + "); game i uses seed S+i-1\n"
      "  --trace FILE          write one JSON object a line per game event\n"
      "  --no-props            build boards without their decorative props (the same games)\n"
      "  --screenshot FILE     render a PNG after --at seconds of game time, then exit (not with --headless;\n"
      "                        SDL_VIDEODRIVER=offscreen needs no display)\n"
      "  --at SECONDS          with --screenshot, the game time of the picture, 0..36000 (default 2)\n"
      "  --quiet               no diagnostic log lines on standard error\n"
      "  --chaos SECONDS       with --headless: a careless player taps, drags and presses keys at\n"
      "                        random for SECONDS of game time (board, or the menu without\n"
      "                        --board); one line says whether the game ever stalled on itself\n"
      "  --exit-after-first-frame  diagnostics: exit once the first frame is drawn\n"
      "  --help                print this help\n"
      "  --version             print the version\n"
      "\n"
      "Bad options exit with status 2; a game that stalls, or is still playing after four hours of game\n"
      "time, exits with 3.\n";
  return text;
}

// The match is exact, including upper and lower case.
std::optional<std::string> GameOptions::CheckBoard(const std::string& board, const std::vector<std::string>& boards) {
  for (const std::string& name : boards)
    if (name == board) return std::nullopt;
  return "unknown board '" + board + "'; the boards are " + Join(boards);
}

std::optional<std::string> GameOptions::CheckWritable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::string("it is a folder");
    if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
  }
  // Only "no such file" leads on to the folder test, since the file may then still be created.
  // Another error, such as a path component that is not a folder, is reported as it stands.
  if (errno != ENOENT) return std::string(std::strerror(errno));
  auto slash = path.rfind('/');
  // The folder is what precedes the last slash: "out/t.json" gives "out", "t.json" gives "." and
  // "/t.json" gives "/", where the plain cut would leave an empty name.
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  if (::stat(folder.c_str(), &st) != 0) return "its folder " + folder + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  // Creating a file in a folder takes both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "its folder " + folder + ": " + std::strerror(errno);
  return std::nullopt;
}

// A repeated option keeps its last value, since each one simply overwrites its field.
std::optional<std::string> GameOptions::Parse(int argc, char** argv, GameOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The value after a flag; nullopt when there is none.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      // Takes the next argument whatever it looks like, so a name may begin with dashes. Moving i
      // on keeps the loop from reading the value as an option.
      return std::string(argv[++i]);
    };
    auto needs = [&](const char* what) { return a + " needs " + what; };
    // With --players 9 this gives: --players '9': the number of players is a whole number from 2
    // to 6.
    auto bad = [&](const std::string& v, const char* allowed) {
      return a + " '" + v + "': " + allowed;
    };
    std::uint64_t n = 0;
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
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--exit-after-first-frame") {
      o.exitAfterFirstFrame = true;
    } else if (a == "--board") {
      auto v = value();
      if (!v || v->empty()) return needs("a board name (see --help for the boards)");
      o.board = *v;
    } else if (a == "--players") {
      auto v = value();
      if (!v) return needs("a number of players from 2 to 6");
      if (!ParseWhole(*v, kMinPlayers, kMaxPlayers, n)) return bad(*v, "the number of players is a whole number from 2 to 6");
      o.players = static_cast<int>(n);
    } else if (a == "--seed") {
      auto v = value();
      const std::string range = "a whole number from 0 to " + std::to_string(kMaxSeed);
      if (!v) return needs(range.c_str());
      // The joined text is a temporary that lasts until the end of the full expression; bad has
      // built its own string by then, so the pointer is not kept.
      if (!ParseWhole(*v, 0, kMaxSeed, n)) return bad(*v, ("the seed is " + range).c_str());
      o.seed = n;
    } else if (a == "--games") {
      auto v = value();
      if (!v) return needs("a number of games from 1 to 100000");
      if (!ParseWhole(*v, 1, kMaxGames, n)) return bad(*v, "the number of games is a whole number from 1 to 100000");
      o.games = static_cast<int>(n);
      // Tells an explicit --games 1 from the default of 1, which the check after the loop could
      // not do from the number alone.
      o.gamesGiven = true;
    } else if (a == "--trace") {
      auto v = value();
      if (!v || v->empty()) return needs("a file name to write the trace to");
      o.tracePath = *v;
    } else if (a == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) return needs("a file name to write the PNG to");
      o.screenshotPath = *v;
    } else if (a == "--chaos") {
      auto v = value();
      if (!v) return needs("a number of seconds of game time from 1 to 36000");
      if (!ParseWhole(*v, 1, 36000, n)) return bad(*v, "the length is a whole number of seconds from 1 to 36000");
      o.chaosSeconds = static_cast<float>(n);
    } else if (a == "--at") {
      auto v = value();
      if (!v) return needs("a number of seconds from 0 to 36000");
      char* end = nullptr;
      errno = 0;
      float f = std::strtof(v->c_str(), &end);
      // strtof also accepts "nan" and "inf". NaN compares false with both bounds and would slip
      // past them, hence the finite test. Trailing text such as "2s" leaves end short of the
      // terminator and is refused.
      if (v->empty() || end == v->c_str() || *end != '\0' || errno != 0 || !std::isfinite(f) || f < 0.0f ||
          f > kMaxAt)
        return bad(*v, "the time is a number of seconds from 0 to 36000");
      o.screenshotAt = f;
      o.atGiven = true;
    } else {
      return "unknown option '" + a + "'; the options are " + kOptionList;
    }
  }
  // Help and version skip the combination checks, so --help --games 3 still gives help. A
  // malformed or unknown option has already returned from the loop, even beside --help.
  if (o.help || o.version) return std::nullopt;
  // The combinations are tested after the loop so that the order of options does not matter:
  // --games 3 --autoplay is as good as the reverse.
  if (o.gamesGiven && !o.autoplay) return std::string("--games needs --autoplay: only the autoplayer plays several games");
  if (o.headless && !o.screenshotPath.empty())
    return std::string("--screenshot needs a window and cannot be used with --headless (SDL_VIDEODRIVER=offscreen "
                       "renders without a display)");
  if (o.atGiven && o.screenshotPath.empty()) return std::string("--at needs --screenshot: it is the time of the picture");
  if (o.chaosSeconds > 0.0f && (!o.headless || o.autoplay))
    return std::string("--chaos needs --headless and no --autoplay: the careless player plays instead");
  // A chaos run needs no board here, because it can start from the menu. The check before this one
  // has already made sure that it is headless and without the autoplayer.
  if (o.headless && o.board.empty() && !o.autoplay && o.chaosSeconds <= 0.0f)
    return std::string("--headless needs --board NAME, or --autoplay to play through the menu (see --help)");
  return std::nullopt;
}
