#pragma once
#include <cstdio>
#include <string>

#include "game/services/GameEventLog.h"

// Writes game events as JSON, one object a line: {"t":<game seconds>,"event":"<name>",...}.
// Only game state goes in, never the wall clock, so the same seed and flags give the same bytes.
class TraceWriter {
 public:
  explicit TraceWriter(std::FILE* out) : out_(out) {}
  void Write(const GameEvent& e);
  static std::string Format(const GameEvent& e);

 private:
  std::FILE* out_;
};
