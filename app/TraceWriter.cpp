/*
 * Turns game events into lines of JSON and writes them through a buffered C stream, either one
 * opened here from a path or one lent by the caller. Format builds the text without touching the
 * stream, while Write, Flush and Close share the stream and the stored error. The first failure is
 * kept and stops later writes, so callers can check once after a batch of events.
 */
#include "app/TraceWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// An absent value becomes a bare null, which a reader can tell from an empty string in quotes.
std::string Optional(const std::optional<std::string>& v) { return v ? Quote(*v) : "null"; }

std::string Bool(bool b) { return b ? "true" : "false"; }

std::string Kinds(const std::vector<std::string>& kinds) {
  std::string out = "[";
  for (size_t i = 0; i < kinds.size(); ++i) out += (i ? "," : "") + Quote(kinds[i]);
  return out + "]";
}

std::string StartPlayers(const std::vector<PlayerSnapshot>& players) {
  std::string out = "[";
  for (size_t i = 0; i < players.size(); ++i) {
    const auto& p = players[i];
    // The std::string wrapper is needed because two character pointers cannot be added with +.
    out += (i ? "," : "") + std::string("{\"port\":") + std::to_string(p.port) + ",\"name\":" + Quote(p.name) +
           ",\"tokens\":" + std::to_string(p.tokens) + ",\"lives\":" + std::to_string(p.lives) + "}";
  }
  return out + "]";
}

std::string LandPlayers(const std::vector<PlayerSnapshot>& players) {
  std::string out = "[";
  for (size_t i = 0; i < players.size(); ++i) {
    const auto& p = players[i];
    out += (i ? "," : "") + std::string("{\"port\":") + std::to_string(p.port) + ",\"tile\":" + std::to_string(p.tile) +
           ",\"tokens\":" + std::to_string(p.tokens) + ",\"lives\":" + std::to_string(p.lives) +
           ",\"alive\":" + Bool(p.alive) + ",\"skip\":" + Bool(p.skip) + ",\"jailed\":" + Bool(p.jailed) +
           ",\"team\":" + Quote(p.team) + ",\"style\":" + Optional(p.style) + ",\"color\":" + Optional(p.color) +
           ",\"accessory\":" + Optional(p.accessory) + "}";
  }
  return out + "]";
}

}  // namespace

// Returns one object without a line end, which Write adds. A roll of 5 by port 2 at 12.5 seconds
// gives {"t":12.500,"event":"roll","port":2,"value":5}.
std::string TraceWriter::Format(const GameEvent& e) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3f", e.time);
  std::string s = std::string("{\"t\":") + t + ",\"event\":";
  using K = GameEvent::Kind;
  switch (e.kind) {
    case K::Start:
      s += "\"start\",\"board\":" + Quote(e.board) + ",\"ruleset\":" + Quote(e.ruleset) + ",\"tiles\":" + Kinds(e.tiles) +
           ",\"players\":" + StartPlayers(e.players);
      break;
    case K::Roll:
      s += "\"roll\",\"port\":" + std::to_string(e.port) + ",\"value\":" + std::to_string(e.value);
      break;
    case K::Move:
      s += "\"move\",\"port\":" + std::to_string(e.port) + ",\"from\":" + std::to_string(e.from) + ",\"to\":" +
           std::to_string(e.to);
      break;
    case K::Land:
      s += "\"land\",\"port\":" + std::to_string(e.port) + ",\"tile\":" + std::to_string(e.tile) + ",\"kind\":" +
           Quote(e.kindName) + ",\"players\":" + LandPlayers(e.players);
      break;
    case K::Choice:
      s += "\"choice\",\"port\":" + std::to_string(e.port);
      // The key is left out when there is no category, unlike the team of a win, which is written
      // even if empty.
      if (!e.category.empty()) s += ",\"category\":" + Quote(e.category);
      s += ",\"option\":" + Quote(e.option);
      break;
    case K::Team:
      s += "\"team\",\"port\":" + std::to_string(e.port) + ",\"team\":" + Quote(e.team);
      break;
    case K::Shuffle:
      s += "\"shuffle\",\"tiles\":" + Kinds(e.tiles);
      break;
    case K::Turn:
      s += "\"turn\",\"port\":" + std::to_string(e.port);
      break;
    case K::Win:
      s += "\"win\",\"port\":" + std::to_string(e.port) + ",\"team\":" + Quote(e.team);
      break;
    case K::Prop:
      s += "\"prop\",\"name\":" + Quote(e.name) + ",\"reaction\":" + Quote(e.reaction);
      break;
    case K::Pick:
      s += "\"pick\",\"port\":" + std::to_string(e.port) + ",\"tile\":" + std::to_string(e.tile) + ",\"purpose\":" +
           Quote(e.purpose);
      break;
    case K::Lava:
      s += "\"lava\",\"tile\":" + std::to_string(e.tile);
      break;
  }
  return s + "}";
}

TraceWriter::~TraceWriter() { Close(); }

// Keeps the first reason, as later errors tend to follow from it. An err of 0 is reported as EIO
// so that error_ is never left empty, since failed() tests just that.
void TraceWriter::Fail(int err) {
  if (error_.empty()) error_ = std::strerror(err ? err : EIO);
}

void TraceWriter::Write(const GameEvent& e) {
  if (failed()) return;
  if (!out_) {
    // With neither a stream nor a path, events are dropped without counting as a failure.
    if (path_.empty()) return;
    out_ = std::fopen(path_.c_str(), "w");
    if (!out_) return Fail(errno);
    owned_ = true;
  }
  std::string line = Format(e);
  line += '\n';
  // Cleared so that a code left by an earlier call is not given as the reason. As the stream is
  // buffered, a full disk may show up only in Flush or Close.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) Fail(errno);
}

bool TraceWriter::Flush() {
  if (out_ && !failed()) {
    errno = 0;
    if (std::fflush(out_) != 0 || std::ferror(out_)) Fail(errno);
  }
  return !failed();
}

// Call it after the last event: a later Write to a path would open it with "w" again and empty it.
// A stream from the caller is flushed but left open.
bool TraceWriter::Close() {
  Flush();
  // An owned stream is closed even after a failure, to release it. Clearing out_ then makes a
  // second call, such as the destructor's, close nothing.
  if (out_ && owned_) {
    errno = 0;
    if (std::fclose(out_) != 0) Fail(errno);
  }
  out_ = nullptr;
  owned_ = false;
  return !failed();
}
