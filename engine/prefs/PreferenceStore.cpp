/*
 * Loads float settings from a text file into a map, serves reads and changes from that map, and
 * writes it back on Save. Open must come first to set the path; without a path everything stays in
 * memory. The dirty flag links the changes to Save, which does no file work while it is clear.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pb {

namespace {
constexpr const char* kHeader = "partyboard-preferences 1";
// Marks a complete file. One cut off between two lines would otherwise parse without error.
constexpr const char* kFooter = "end";
}  // namespace

std::string PreferenceStore::DefaultDirectory() {
  // A variable that is set but empty counts as unset. With neither usable, the empty result makes
  // Open work in memory only.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/partyboard";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/partyboard";
  return {};
}

void PreferenceStore::Open(const std::string& directory, Warn warn) {
  directory_ = directory;
  warn_ = std::move(warn);
  path_ = directory.empty() ? std::string() : directory + "/preferences.txt";
  values_.clear();
  dirty_ = false;
  Read();
}

void PreferenceStore::Read() {
  if (path_.empty()) return;
  auto damaged = [this] {
    if (warn_) warn_("preferences file " + path_ + " is damaged; starting with default settings");
  };
  // Only a regular file of sane size is read: a FIFO would block the game forever, a link to a
  // device could read one endless line.
  struct stat st {};
  // stat follows links, so the checks below judge a link's target.
  if (::stat(path_.c_str(), &st) != 0) return;  // no file yet: empty
  if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) return damaged();
  std::ifstream in(path_);
  if (!in) return damaged();
  std::string line;
  // Values collect here and reach values_ only once the footer is seen, so a damaged file never
  // leaves half its settings behind.
  std::map<std::string, float> read;
  bool ok = static_cast<bool>(std::getline(in, line)) && line == kHeader;
  bool ended = false;
  while (ok && std::getline(in, line)) {
    if (line == kFooter) {
      ended = true;
      break;
    }
    std::istringstream fields(line);
    std::string key, value, extra;
    // A line must hold exactly two fields; a blank line or a third word fails the whole file.
    if (!(fields >> key >> value) || (fields >> extra)) {
      ok = false;
      break;
    }
    char* endPtr = nullptr;
    errno = 0;
    float v = std::strtof(value.c_str(), &endPtr);
    // Rejects out-of-range numbers such as 1e99, text that is no number, trailing characters as in
    // 0.5x, and the words nan and inf, which strtof accepts.
    if (errno != 0 || endPtr == value.c_str() || *endPtr != '\0' || !std::isfinite(v)) {
      ok = false;
      break;
    }
    read[key] = v;
  }
  if (!ok || !ended) return damaged();
  values_ = std::move(read);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  auto it = values_.find(key);
  // Storing an equal value leaves the store clean, so Save can skip the disk.
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  dirty_ = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

bool PreferenceStore::Save() {
  if (path_.empty() || !dirty_) return true;
  std::error_code ec;
  // The error code keeps this from throwing; a directory that could not be made shows up when open
  // fails.
  std::filesystem::create_directories(directory_, ec);
  std::string temp = path_ + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  if (ok) {
    std::string text = std::string(kHeader) + "\n";
    char buffer[64];
    for (auto& [k, v] : values_) {
      // Nine significant digits are enough to read back the same float.
      std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
      text += k + " " + buffer + "\n";
    }
    text += std::string(kFooter) + "\n";
    const char* p = text.data();
    size_t left = text.size();
    while (ok && left > 0) {
      // write may take only part of the text or be interrupted by a signal, so the loop goes on
      // from where it stopped.
      ssize_t n = ::write(fd, p, left);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) {
        p += n;
        left -= static_cast<size_t>(n);
      }
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
  }
  if (!ok) {
    if (!warnedUnwritable_ && warn_)
      warn_("cannot save preferences to " + path_ + " (" + std::strerror(errno) +
            "); settings are kept for this session only");
    // dirty_ stays set, so a later Save tries again, but silently.
    warnedUnwritable_ = true;
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace pb
