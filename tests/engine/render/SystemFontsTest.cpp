#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/SystemFonts.h"
#include "tests/support/TempDir.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(SystemFonts, FoundInDebiansFolderFirstThenAnywhereBelowAFontsFolder) {
  TempDir home, system;
  const SystemFontInfo& sans = SystemFontDetails(SystemFont::Sans);
  std::vector<std::string> folders = {(home.path / "fonts").string(), (system.path / "fonts").string()};
  EXPECT_EQ(FindFontFile(sans, folders), "");

  // A user's own copy, filed in a folder of their choosing.
  fs::create_directories(home.path / "fonts/mine/sans");
  std::ofstream(home.path / "fonts/mine/sans/DejaVuSans.ttf") << "x";
  EXPECT_EQ(FindFontFile(sans, folders), (home.path / "fonts/mine/sans/DejaVuSans.ttf").string());
  // Debian's place wins over a search, whichever folder it is in.
  fs::create_directories(system.path / "fonts/truetype/dejavu");
  std::ofstream(system.path / "fonts/truetype/dejavu/DejaVuSans.ttf") << "x";
  EXPECT_EQ(FindFontFile(sans, folders), (system.path / "fonts/truetype/dejavu/DejaVuSans.ttf").string());
}

TEST(SystemFonts, AMissingFontNamesWhereItWasSoughtAndThePackageToInstall) {
  std::string message = MissingFontMessage(SystemFontDetails(SystemFont::Emoji), {"/a/fonts", "/b/fonts"});
  EXPECT_EQ(message,
            "the font Noto Color Emoji (NotoColorEmoji.ttf) is in none of /a/fonts, /b/fonts; install the Debian "
            "package fonts-noto-color-emoji");
}

TEST(SystemFonts, TheGamesFontsAreOnThisMachine) {
  // The packages in deps/debian-packages.txt put them there.
  EXPECT_EQ(MissingSystemFonts(), "");
  EXPECT_TRUE(fs::is_regular_file(SystemFontPath(SystemFont::Emoji)));
}

}  // namespace
}  // namespace pb
