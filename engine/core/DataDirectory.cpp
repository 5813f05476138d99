/*
 * Finds the data folder by listing candidate folders and keeping the first that exists. The list
 * is built afresh on each call, but the search result is kept for the life of the process, even
 * when it is empty. Setting PB_DATA_DIR after the first lookup therefore does not change a folder
 * already found.
 */
#include "engine/core/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef PB_DATA_NAME
#define PB_DATA_NAME "partyboard"
#endif
#ifndef PB_INSTALL_DATADIR
#define PB_INSTALL_DATADIR "/usr/local/share/" PB_DATA_NAME
#endif

namespace pb {

namespace fs = std::filesystem;

namespace {

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return self.parent_path();
}

}  // namespace

std::vector<std::string> DataDirectoryCandidates() {
  if (const char* dir = std::getenv("PB_DATA_DIR"); dir && *dir) return {dir};
  std::vector<std::string> out;
  fs::path exe = ExecutableFolder();
  if (!exe.empty()) {
    out.push_back((exe / "share" / PB_DATA_NAME).lexically_normal().string());
    // For an executable in /opt/app/bin and the default name, this gives
    // /opt/app/share/partyboard.
    out.push_back((exe.parent_path() / "share" / PB_DATA_NAME).lexically_normal().string());
  }
  std::string installed = fs::path(PB_INSTALL_DATADIR).lexically_normal().string();
  bool seen = false;
  // An executable in /usr/local/bin already yields the default install folder, which must not be
  // listed twice.
  for (const std::string& c : out) seen = seen || c == installed;
  if (!seen) out.push_back(installed);
  return out;
}

const std::string& DataDirectory() {
  static const std::string found = [] {
    for (const std::string& candidate : DataDirectoryCandidates()) {
      std::error_code ec;
      if (fs::is_directory(candidate, ec)) return candidate;
    }
    return std::string();
  }();
  return found;
}

std::string DataPath(const std::string& relative) {
  const std::string& dir = DataDirectory();
  if (!dir.empty()) return dir + "/" + relative;
  std::vector<std::string> candidates = DataDirectoryCandidates();
  return (candidates.empty() ? std::string(".") : candidates.front()) + "/" + relative;
}

}  // namespace pb
