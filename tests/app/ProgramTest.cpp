// The partyboard program as a person runs it: flags, what it prints where, and its status.
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable; RunProgram copies the test's own
// environment from it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using pb::test::TempDir;

// What one run left behind. The tests that expect 0, 1 or 2 fail on -1, so a killed program does
// not pass for one that ended by itself.
struct Outcome {
  int status = -1;  // exit status; -1 when killed or not started
  std::string out, err;
  double seconds = 0.0;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A closing newline adds no empty line: "a\n" gives one line, "a\n\n" gives two and empty text
// gives none. The tests that count lines rely on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

// Runs the program with `args` and extra environment `env` ("NAME=value") from `cwd`, killing
// it if it has not ended after `limitSeconds` (a hang guard, not a speed test).
Outcome RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
            const fs::path& cwd = fs::temp_directory_path(), double limitSeconds = 120.0) {
  // Output goes to files instead of pipes, so a talkative program cannot block on a full pipe
  // while the loop below only polls for its end. The folder is separate from `cwd`, which keeps
  // these files out of a case's check that its own folder is empty.
  TempDir capture;
  fs::path outPath = capture.path / "out", errPath = capture.path / "err";
  std::vector<std::string> argStore = {PB_PROGRAM};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of argStore, so that vector must be complete by now;
  // growing it later could move the strings. The same holds for envStore and envp.
  for (auto& a : argStore) argv.push_back(a.data());
  // posix_spawn finds the end of both arrays by their null pointer.
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Changes the folder in the child only; the test process stays where it is.
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  Outcome o;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // Unlike posix_spawnp, this does not search PATH, so PB_PROGRAM has to be a path. A failure
  // comes back as the return value, and the outcome then keeps its -1.
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return o;
  int wstatus = 0;
  for (;;) {
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop can look at the time
    // limit between short sleeps.
    pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limitSeconds) {
      kill(pid, SIGKILL);
      // Waits again to reap the killed child. A child ended by the signal fails WIFEXITED below,
      // so its status stays -1.
      waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (WIFEXITED(wstatus)) o.status = WEXITSTATUS(wstatus);
  o.out = ReadAll(outPath);
  o.err = ReadAll(errPath);
  return o;
}

struct BadFlags {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::vector<std::string> args;  // "@" stands for a file in the case's own empty folder
  const char* says;               // part of the one line on standard error
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const BadFlags& c, std::ostream* os) { *os << c.name; }

class ProgramRefuses : public ::testing::TestWithParam<BadFlags> {};

// Each case has to fail on its arguments alone. If the program accepts them and keeps running, it
// is killed after 20 s and the status is -1 instead of 2.
TEST_P(ProgramRefuses, AtOnceWithStatusTwoAndOneLineSayingWhatIsAllowed) {
  const BadFlags& c = GetParam();
  TempDir dir;
  std::vector<std::string> args;
  // Only an argument that is exactly "@" is replaced. The path lies in the folder the program also
  // runs in, so the last check catches both a file written there and one dropped in the working
  // folder.
  for (const std::string& a : c.args) args.push_back(a == "@" ? (dir.path / "out.file").string() : a);
  Outcome o = RunProgram(args, {}, dir.path, 20.0);
  EXPECT_EQ(o.status, 2) << o.err;
  std::vector<std::string> lines = Lines(o.err);
  // Stops the test here on a wrong count, since the checks below read lines[0].
  ASSERT_EQ(lines.size(), 1u) << o.err;
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(lines[0].rfind("partyboard: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
  // control bytes.
  for (char ch : lines[0]) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "a raw control byte: " << lines[0];
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(fs::is_empty(dir.path)) << "something was written";
}

// Number cases sit just outside the range where they can: 1 and 7 players against 2 to 6, and -1
// for the seed. The twenty-digit seed is too big even for an unsigned 64-bit integer, so it tests
// overflow while parsing. In the escaped board name the argument holds one real escape byte, while
// the expected text holds the four characters \x1b.
const BadFlags kBadFlags[] = {
    {"UnknownBoardListsTheBoards", {"--board", "Nonsense"}, "unknown board 'Nonsense'; the boards are "},
    {"UnknownBoardHeadless", {"--headless", "--autoplay", "--board", "Nonsense", "--trace", "@"}, "the boards are"},
    {"TestCardIsNoHeadlessBoard", {"--headless", "--board", "TestCard"}, "unknown board 'TestCard'"},
    {"BoardNameBytesAreEscaped", {"--board", "\x1b[2Jx"}, "unknown board '\\x1b[2Jx'"},
    {"TooFewPlayers", {"--players", "1"}, "--players '1': the number of players is a whole number from 2 to 6"},
    {"TooManyPlayers", {"--players", "7"}, "from 2 to 6"},
    {"PlayersNotANumber", {"--players", "four"}, "from 2 to 6"},
    {"PlayersMissing", {"--players"}, "--players needs a number of players from 2 to 6"},
    {"SeedNotANumber", {"--seed", "abc"}, "the seed is a whole number from 0 to 9223372036854775807"},
    {"SeedNegative", {"--seed", "-1"}, "from 0 to 9223372036854775807"},
    {"SeedTooBig", {"--seed", "99999999999999999999"}, "from 0 to 9223372036854775807"},
    {"GamesNotANumber", {"--autoplay", "--games", "2x"}, "the number of games is a whole number from 1 to 100000"},
    {"GamesWithoutAutoplay", {"--headless", "--board", "PirateIsland", "--games", "3", "--trace", "@"},
     "--games needs --autoplay"},
    {"UnknownFlag", {"--frobnicate"}, "unknown option '--frobnicate'; the options are --board, --players"},
    {"AtBelowZero", {"--screenshot", "@", "--at", "-1"}, "--at '-1': the time is a number of seconds from 0 to 36000"},
    {"AtWithoutScreenshot", {"--at", "3"}, "--at needs --screenshot"},
    {"ScreenshotHeadless", {"--headless", "--board", "PirateIsland", "--screenshot", "@"},
     "cannot be used with --headless"},
    {"HeadlessWithoutBoardOrAutoplay", {"--headless"}, "--headless needs --board NAME, or --autoplay"},
    {"ChaosInAWindow", {"--chaos", "30"}, "--chaos needs --headless and no --autoplay"},
    {"ChaosNotANumber", {"--headless", "--chaos", "long"}, "the length is a whole number of seconds from 1 to 36000"},
    {"TraceFolderMissing", {"--headless", "--board", "PirateIsland", "--trace", "/nonexistent-folder/t.json"},
     "--trace: cannot write /nonexistent-folder/t.json"},
    {"TraceIsAFolder", {"--headless", "--board", "PirateIsland", "--trace", "/tmp"}, "it is a folder"},
    {"ScreenshotFolderMissing", {"--board", "PirateIsland", "--screenshot", "/nonexistent-folder/s.png"},
     "--screenshot: cannot write"},
};

INSTANTIATE_TEST_SUITE_P(BadFlags, ProgramRefuses, ::testing::ValuesIn(kBadFlags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Program, HeadlessAutoplayPrintsOnlySummaryLinesOnStandardOutput) {
  Outcome o = RunProgram({"--headless", "--autoplay", "--board", "PirateIsland", "--players", "2", "--seed", "3"});
  EXPECT_EQ(o.status, 0) << o.err;
  std::vector<std::string> lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 1u) << o.out;
  // The expected text stops at "winner=P", so the test does not depend on which seat wins.
  EXPECT_EQ(lines[0].rfind("game 1 board=PirateIsland players=2 seed=3 winner=P", 0), 0u) << lines[0];
}

// Writes spoiled copies of the shipped layout to a folder of their own and points the program
// there with PB_BOARDS_DIR. Starting from the shipped lines makes the planted damage the only
// difference.
TEST(Program, AHeadlessRefusedLayoutPrintsTheCheckersReasonAndExitsTwo) {
  std::ifstream in(PB_SOURCE_DIR "/content/boards/PirateIsland.txt");
  std::vector<std::string> shipped;
  for (std::string line; std::getline(in, line);) shipped.push_back(line);
  // The first case keeps three lines, so the layout needs more than three for the cut to remove
  // something. A layout that could not be opened gives no lines and stops the test here too.
  ASSERT_GT(shipped.size(), 3u);
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* says;  // in the message after the file name
  };
  const std::vector<Case> cases = {
      {"cut short", {shipped.begin(), shipped.begin() + 3}, ""},
      // A file's bytes are shown escaped: this one would clear the terminal.
      {"control bytes", [&] { auto l = shipped; l.insert(l.begin(), "bogus\x1b[2J 1"); return l; }(), ":1: "},
  };
  for (const Case& c : cases) {
    TempDir boards, trace;
    std::ofstream out(boards.path / "PirateIsland.txt");
    for (const std::string& line : c.lines) out << line << "\n";
    // Closing flushes the lines to disk before the program reads them.
    out.close();
    Outcome o = RunProgram({"--headless", "--autoplay", "--board", "PirateIsland", "--trace", (trace.path / "t").string()},
                           {"PB_BOARDS_DIR=" + boards.path.string()});
    EXPECT_EQ(o.status, 2) << c.name << ": " << o.err;
    EXPECT_NE(o.err.find((boards.path / "PirateIsland.txt").string() + c.says), std::string::npos) << c.name << ": " << o.err;
    EXPECT_EQ(Lines(o.err).size(), 1u) << c.name << ": " << o.err;
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << c.name << ": a raw escape byte";
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(fs::is_empty(trace.path)) << c.name << ": a trace of a board that never started";
  }
}

// On Linux, /dev/full can be opened for writing but every write fails as if the disk were full, so
// the path itself is no obstacle and the loss comes when the trace is written.
TEST(Program, ATraceThatCannotBeWrittenMidGameEndsTheRunWithAMessage) {
  Outcome o = RunProgram({"--headless", "--autoplay", "--board", "PirateIsland", "--players", "2", "--trace", "/dev/full"});
  EXPECT_NE(o.status, 0);
  EXPECT_NE(o.err.find("the trace could not be written to /dev/full"), std::string::npos) << o.err;
  EXPECT_EQ(o.out.find("game 1"), std::string::npos) << "a game whose trace was lost reported as played";
}

// The named folder is never created. A program that hangs on it is killed after 20 s and gives -1,
// while the expected status is 1, not the 2 used for refused flags and layouts.
TEST(Program, AMovedDataFolderIsAClearErrorNotAStall) {
  TempDir dir;
  Outcome o = RunProgram({"--headless", "--autoplay", "--board", "PirateIsland"},
                  {"PB_DATA_DIR=" + (dir.path / "moved-away").string()}, dir.path, 20.0);
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("cannot find the game's data"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find((dir.path / "moved-away").string()), std::string::npos) << o.err;
}

TEST(Program, HelpDescribesWhatOpensAndTheBoards) {
  Outcome o = RunProgram({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("With no options it opens "), std::string::npos) << o.out;
  const auto boards = o.out.find("--board NAME          start a board directly: ");
  // Needed before the cut below, as substr throws when it starts at npos.
  ASSERT_NE(boards, std::string::npos);
  // Takes just the rest of that one line, so a board named elsewhere in the help does not count.
  const std::string list = o.out.substr(boards, o.out.find('\n', boards) - boards);
  for (const char* board : {"PirateIsland", "StickerPox", "FloorIsLava", "LostMermaid", "HairSalon"})
    EXPECT_NE(list.find(board), std::string::npos) << list;
  // The two spaces put before each flag tie the match to an indented entry, not to a mention after
  // a single space in a sentence.
  for (const char* flag : {"--players", "--seed", "--headless", "--autoplay", "--games", "--trace", "--screenshot",
                           "--at", "--quiet", "--version"})
    EXPECT_NE(o.out.find(std::string("  ") + flag), std::string::npos) << flag;
  EXPECT_EQ(o.err, "");
}

}  // namespace
