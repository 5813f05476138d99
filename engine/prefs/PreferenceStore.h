#pragma once
#include <functional>
#include <map>
#include <string>

namespace pb {

// Float preferences kept in one small text file ("partyboard-preferences 1", then
// "<key> <value>" lines, then "end"). Saving writes a temporary file beside it and renames
// it over the old one, so a crash never leaves half a file. A missing file reads as empty;
// a corrupt or truncated one reads as empty with one warning and is left untouched until the
// game saves new values. A directory that cannot be written gives one warning and the game
// goes on with its settings in memory.
class PreferenceStore {
 public:
  using Warn = std::function<void(const std::string&)>;

  PreferenceStore() = default;
  // Reads `directory`/preferences.txt; an empty directory means memory only.
  void Open(const std::string& directory, Warn warn);

  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  // Writes the file if anything changed since it was read or last saved; false on failure.
  bool Save();

  const std::string& path() const { return path_; }
  static std::string DefaultDirectory();
  // A real preference file holds a handful of short lines; anything bigger is not one.
  static constexpr long long kMaxFileBytes = 64 * 1024;

 private:
  void Read();
  std::map<std::string, float> values_;
  std::string directory_;
  std::string path_;
  Warn warn_;
  bool dirty_ = false;
  bool warnedUnwritable_ = false;
};

}  // namespace pb
