#pragma once
#include <cstdio>
#include <string>

#include "game/services/GameEventLog.h"

// Writes game events as JSON, one object a line: {"t":<game seconds>,"event":"<name>",...}.
// Only game state goes in, never the wall clock, so the same seed and flags give the same bytes.
//
// The file is opened at the first event, so a board that never starts leaves nothing behind.
// A write that fails (a full disk, /dev/full) is remembered: failed() turns true with the
// reason in error(), and nothing more is written.
class TraceWriter {
 public:
  explicit TraceWriter(std::string path) : path_(std::move(path)) {}
  // Writes to an open stream that stays the caller's.
  explicit TraceWriter(std::FILE* out) : out_(out) {}
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void Write(const GameEvent& e);
  // Pushes what is buffered to the file (at the end of each game); false once anything failed.
  bool Flush();
  // Flushes and closes the file; false once anything failed.
  bool Close();
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  static std::string Format(const GameEvent& e);

 private:
  void Fail(int err);
  std::string path_;
  std::FILE* out_ = nullptr;
  bool owned_ = false;
  std::string error_;
};
