/*
 * Checks where the engine looks for its data folder: next to the executable and one level up,
 * unless PB_DATA_DIR names a single folder instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/DataDirectory.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

TEST(DataDirectory, SoughtBesideTheExecutableAndUnderItsPrefixNeverInTheWorkingFolder) {
  ::unsetenv("PB_DATA_DIR");
  std::vector<std::string> candidates = DataDirectoryCandidates();
  // This asks Linux for the real path of the running program, so the expectation holds wherever
  // the tests are started from.
  fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  ASSERT_GE(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], (exe / "share/partyboard").lexically_normal().string());
  EXPECT_EQ(candidates[1], (exe.parent_path() / "share/partyboard").lexically_normal().string());
  for (const std::string& c : candidates) EXPECT_TRUE(fs::path(c).is_absolute()) << c;
}

TEST(DataDirectory, TheEnvironmentNamesTheOnlyFolderWhenSet) {
  ::setenv("PB_DATA_DIR", "/somewhere/else", 1);
  // The environment belongs to the whole process, so it is cleared again afterwards.
  EXPECT_EQ(DataDirectoryCandidates(), std::vector<std::string>{"/somewhere/else"});
  ::unsetenv("PB_DATA_DIR");
}

}  // namespace
}  // namespace pb
