/*
 * Stores log lines with their game time and can echo them to stderr. Stored text stays raw and
 * only the echoed copy is escaped, so Contains and Count need the exact original message and see
 * only lines still kept.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace pb {

void Log::Write(LogLevel level, const std::string& message) {
  double t = clock_ ? clock_() : 0.0;
  // Dropping the older half at once, 10000 of 20000 lines, avoids shifting the vector on every
  // write.
  if (lines_.size() >= capacity) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity / 2));
  lines_.push_back({level, t, message});
  if (echo) {
    std::fprintf(stderr, "[%.2f] %s%s\n", t, level == LogLevel::Warning ? "warning: " : "",
                 EscapeForTerminal(message).c_str());
  }
}

std::string EscapeForTerminal(const std::string& text) {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  auto escape = [&](unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = bytes[i];
    // Doubled so that a backslash in the text cannot be mistaken for the start of an escape.
    if (c == '\\') {
      out += "\\\\";
      ++i;
      continue;
    }
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7f) escape(c);
      else out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A multi-byte UTF-8 sequence is kept when it is well formed, shortest and not a C1
    // control, a surrogate or beyond U+10FFFF.
    size_t len = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 0;
    // The lead byte gives its low bits and each following byte adds six: C3 A9 gives 3, then (3 <<
    // 6) | 0x29 = 0xE9.
    std::uint32_t cp = len == 4 ? (c & 0x07u) : len == 3 ? (c & 0x0fu) : (c & 0x1fu);
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      ok = (bytes[i + k] & 0xc0) == 0x80;
      cp = (cp << 6) | (bytes[i + k] & 0x3fu);
    }
    // Smallest code point needing each length: C0 AF decodes to 0x2F, below 0x80, so it is
    // refused.
    static const std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && cp >= kShortest[len] && cp >= 0xa0 && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
    if (ok) {
      out.append(text, i, len);
      i += len;
    } else {
      // Only one byte is consumed, so valid text right after a broken sequence is still kept.
      escape(c);
      ++i;
    }
  }
  return out;
}

bool Log::Contains(const std::string& message) const { return Count(message) > 0; }

std::size_t Log::Count(const std::string& message) const {
  return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
                                                [&](const LogLine& l) { return l.message == message; }));
}

}  // namespace pb
