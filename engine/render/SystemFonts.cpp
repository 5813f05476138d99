/*
 * Finds the font files on disk and remembers the answer for the rest of the process.
 * SystemFontPath and SystemFontFound both read the table in Lookup, which runs the searches on
 * first use. A font that is nowhere still gets a path, so a caller who needs to know whether it
 * exists has to ask SystemFontFound.
 */
#include "engine/render/SystemFonts.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace pb {

namespace fs = std::filesystem;

namespace {

// Indexed by the value of SystemFont, so the order must match the enum. A new font also needs its
// place in Lookup's table and in the loop of MissingSystemFonts.
constexpr std::array<SystemFontInfo, 3> kFonts = {{
    {"DejaVu Sans", "DejaVuSans.ttf", "truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"DejaVu Sans Bold", "DejaVuSans-Bold.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"Noto Color Emoji", "NotoColorEmoji.ttf", "truetype/noto/NotoColorEmoji.ttf", "fonts-noto-color-emoji"},
}};
// Deep enough for Debian's fonts/<format>/<family>/<file>, with room for a user's own folders.
constexpr int kMaxSearchDepth = 4;

struct Found {
  std::string path;
  bool found = false;
};

std::string SearchBelow(const fs::path& root, const std::string& fileName) {
  std::error_code ec;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Entries directly in root have depth 0, so truetype/dejavu/DejaVuSans.ttf is met at depth 2.
    // Files down to depth 4 are compared; deeper entries are passed over and deeper folders not
    // entered.
    if (it.depth() > kMaxSearchDepth) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
  }
  return {};
}

Found Search(const SystemFontInfo& info) {
  std::string path = FindFontFile(info, SystemFontFolders());
  if (!path.empty()) return {path, true};
  return {"/usr/share/fonts/" + std::string(info.debianPath), false};
}

const Found& Lookup(SystemFont font) {
  // The first call searches for all three fonts, whichever one was asked for. A font installed or
  // a variable changed later is not noticed.
  static const std::array<Found, 3> found = {Search(kFonts[0]), Search(kFonts[1]), Search(kFonts[2])};
  return found[static_cast<size_t>(font)];
}

}  // namespace

std::string FindFontFile(const SystemFontInfo& info, const std::vector<std::string>& folders) {
  std::error_code ec;
  // The cheap check runs over every folder before the walk below starts, so Debian's path in the
  // last folder wins over a stray copy in the first.
  for (const std::string& folder : folders) {
    fs::path usual = fs::path(folder) / info.debianPath;
    if (fs::is_regular_file(usual, ec)) return usual.string();
  }
  for (const std::string& folder : folders) {
    if (!fs::is_directory(folder, ec)) continue;
    std::string hit = SearchBelow(folder, info.fileName);
    if (!hit.empty()) return hit;
  }
  return {};
}

std::string MissingFontMessage(const SystemFontInfo& info, const std::vector<std::string>& folders) {
  std::string list;
  for (const std::string& f : folders) list += (list.empty() ? "" : ", ") + f;
  return std::string("the font ") + info.family + " (" + info.fileName + ") is in none of " + list +
         "; install the Debian package " + info.package;
}

const SystemFontInfo& SystemFontDetails(SystemFont font) { return kFonts[static_cast<size_t>(font)]; }

// The order is the order of preference, and an empty variable counts as unset. With just
// HOME=/home/u the result is /home/u/.local/share/fonts, /home/u/.fonts, /usr/local/share/fonts
// and /usr/share/fonts.
std::vector<std::string> SystemFontFolders() {
  std::vector<std::string> out;
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) out.push_back(std::string(dataHome) + "/fonts");
  else if (home && *home) out.push_back(std::string(home) + "/.local/share/fonts");
  if (home && *home) out.push_back(std::string(home) + "/.fonts");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  std::stringstream list(dirs);
  std::string dir;
  while (std::getline(list, dir, ':'))
    if (!dir.empty()) out.push_back(dir + (dir.back() == '/' ? "fonts" : "/fonts"));
  return out;
}

const char* SystemFontPath(SystemFont font) { return Lookup(font).path.c_str(); }

bool SystemFontFound(SystemFont font) { return Lookup(font).found; }

std::string MissingSystemFonts() {
  for (SystemFont font : {SystemFont::Sans, SystemFont::SansBold, SystemFont::Emoji})
    if (!SystemFontFound(font)) return MissingFontMessage(SystemFontDetails(font), SystemFontFolders());
  return {};
}

}  // namespace pb
