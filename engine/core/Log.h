#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pb {

enum class LogLevel { Info, Warning };

struct LogLine {
  LogLevel level;
  double time;  // game seconds
  std::string message;
};

// The runtime's log. Every line is kept (tests read them) and, when echo is on, written to
// stderr as "[<game time>] <message>" (warnings as "[<game time>] warning: <message>").
class Log {
 public:
  explicit Log(std::function<double()> clock) : clock_(std::move(clock)) {}
  void Info(const std::string& message) { Write(LogLevel::Info, message); }
  void Warning(const std::string& message) { Write(LogLevel::Warning, message); }

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(const std::string& message) const;
  std::size_t Count(const std::string& message) const;
  void Clear() { lines_.clear(); }
  bool echo = true;
  // Keep at most this many lines in memory (a long autoplayed run logs a lot).
  std::size_t capacity = 20000;

 private:
  void Write(LogLevel level, const std::string& message);
  std::function<double()> clock_;
  std::vector<LogLine> lines_;
};

// `text` safe to show on a terminal: control bytes, invalid UTF-8 and backslashes are written
// as \xHH (\\ for a backslash); well-formed UTF-8 text is kept. Messages that quote a file's
// or a user's bytes pass through it.
std::string EscapeForTerminal(const std::string& text);

}  // namespace pb
