/*
 * Checks how PreferenceStore keeps values in a preferences.txt inside the folder it is opened on.
 * Each test works in its own TempDir, and warnings are gathered through the callback given to
 * Open. Values set on one store are read back through a second one, which proves they went through
 * the file and not just through memory. The rest covers damaged input, folders that cannot be
 * written, saves that fail halfway and paths that are no ordinary file.
 */
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/prefs/PreferenceStore.h"

using namespace pb;
namespace fs = std::filesystem;
using pb::test::TempDir;

namespace {

// Copies the stream buffer whole, so line ends and a missing last newline survive for comparison.
// A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Preferences, RoundTripThroughTheFile) {
  TempDir dir;
  std::vector<std::string> warnings;
  auto warn = [&](const std::string& m) { warnings.push_back(m); };
  {
    // The inner scope ends this store before the next one opens, so the values can only come from
    // the saved file.
    PreferenceStore p;
    p.Open(dir.path.string(), warn);
    EXPECT_FALSE(p.HasKey("MusicVolume"));
    EXPECT_EQ(p.GetFloat("MusicVolume", 3.0f), 3.0f);
    p.SetFloat("MusicVolume", -80.0f);
    p.SetFloat("SFXVolume", 0.0f);
    EXPECT_TRUE(p.Save());
  }
  PreferenceStore q;
  q.Open(dir.path.string(), warn);
  EXPECT_EQ(q.GetFloat("MusicVolume"), -80.0f);
  EXPECT_TRUE(q.HasKey("SFXVolume"));
  EXPECT_TRUE(warnings.empty());
  // Written by rename: no temporary file is left behind.
  EXPECT_FALSE(fs::exists(dir.path / "preferences.txt.tmp"));
}

TEST(Preferences, DamagedFilesReadAsEmptyWithOneWarningAndAreKeptUntilSaved) {
  const std::vector<std::string> damaged = {
      "partyboard-preferences 1\nMusicVolume -80\n",          // truncated: no end line
      "garbage\n",                                             // wrong header
      "partyboard-preferences 1\nMusicVolume abc\nend\n",      // not a number
      "partyboard-preferences 1\nMusicVolume 1 2\nend\n",      // extra field
      "partyboard-preferences 1\nMusicVolume nan\nend\n",      // not finite
      "",                                                      // empty file
  };
  for (const std::string& text : damaged) {
    // A new folder for each text keeps the file saved in one round from being read in the next.
    TempDir dir;
    fs::path file = dir.path / "preferences.txt";
    std::ofstream(file) << text;
    std::vector<std::string> warnings;
    PreferenceStore p;
    p.Open(dir.path.string(), [&](const std::string& m) { warnings.push_back(m); });
    EXPECT_FALSE(p.HasKey("MusicVolume")) << text;
    ASSERT_EQ(warnings.size(), 1u) << text;
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos);
    EXPECT_TRUE(p.Save());  // nothing changed: nothing written
    // Opening a damaged file and saving without a change leaves it byte for byte as it was, so its
    // contents can still be rescued by hand. The first SetFloat followed by Save replaces it.
    EXPECT_EQ(ReadAll(file), text);
    p.SetFloat("SFXVolume", -80.0f);
    EXPECT_TRUE(p.Save());
    PreferenceStore q;
    q.Open(dir.path.string(), nullptr);
    EXPECT_EQ(q.GetFloat("SFXVolume"), -80.0f);
  }
}

TEST(Preferences, UnwritableDirectoryWarnsOnceAndKeepsValuesInMemory) {
  TempDir dir;
  // A plain file in the place of the parent folder makes creating anything below it fail, even for
  // root, whom permission bits would not stop.
  fs::path blocker = dir.path / "not-a-dir";
  std::ofstream(blocker) << "x";
  std::vector<std::string> warnings;
  PreferenceStore p;
  p.Open((blocker / "partyboard").string(), [&](const std::string& m) { warnings.push_back(m); });
  p.SetFloat("MusicVolume", -80.0f);
  EXPECT_FALSE(p.Save());
  p.SetFloat("SFXVolume", -80.0f);
  EXPECT_FALSE(p.Save());
  // Two saves failed but only the first was reported, so a game that saves often does not repeat
  // the warning.
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(p.GetFloat("MusicVolume"), -80.0f);
  EXPECT_EQ(p.GetFloat("SFXVolume"), -80.0f);
}

TEST(Preferences, AFailedSaveLeavesThePreviousFileIntact) {
  TempDir dir;
  PreferenceStore p;
  p.Open(dir.path.string(), nullptr);
  p.SetFloat("MusicVolume", -80.0f);
  ASSERT_TRUE(p.Save());
  std::string before = ReadAll(dir.path / "preferences.txt");
  // A directory where the temporary file would go makes the write fail.
  fs::create_directory(dir.path / "preferences.txt.tmp");
  // The value has to change here: a save with nothing changed writes nothing and succeeds, so it
  // would not reach the blocked temporary file.
  p.SetFloat("MusicVolume", 0.0f);
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(ReadAll(dir.path / "preferences.txt"), before);
}

TEST(Preferences, APathThatIsNoRegularFileOrIsHugeIsDamagedAtOnce) {
  // Each of these would block on open or read without end if the store tried to read it.
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
      {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"over the size cap",
       [](const fs::path& f) {
         std::ofstream out(f);
         out << "partyboard-preferences 1\n";
         // The shortest line, "k0 0" with its newline, has 5 bytes, so a quarter of the cap in
         // lines comes to at least 5/4 of the cap. The text is otherwise well formed, which leaves
         // size as the only reason to refuse it.
         for (long long i = 0; i < PreferenceStore::kMaxFileBytes / 4; ++i) out << "k" << i << " 0\n";
         out << "end\n";
       }},
  };
  for (const auto& [name, make] : cases) {
    TempDir dir;
    fs::path file = dir.path / "preferences.txt";
    make(file);
    std::vector<std::string> warnings;
    PreferenceStore p;
    p.Open(dir.path.string(), [&](const std::string& m) { warnings.push_back(m); });
    // k0 is the first key of the oversized file, so its absence shows that not even the beginning
    // was kept.
    EXPECT_FALSE(p.HasKey("k0")) << name;
    ASSERT_EQ(warnings.size(), 1u) << name;
    EXPECT_NE(warnings[0].find("is damaged"), std::string::npos) << name;
  }
}
