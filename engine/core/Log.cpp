#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace pb {

void Log::Write(LogLevel level, const std::string& message) {
  double t = clock_ ? clock_() : 0.0;
  if (lines_.size() >= capacity) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity / 2));
  lines_.push_back({level, t, message});
  if (echo) {
    std::fprintf(stderr, "[%.2f] %s%s\n", t, level == LogLevel::Warning ? "warning: " : "",
                 message.c_str());
  }
}

bool Log::Contains(const std::string& message) const { return Count(message) > 0; }

std::size_t Log::Count(const std::string& message) const {
  return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
                                                [&](const LogLine& l) { return l.message == message; }));
}

}  // namespace pb
