#pragma once
#include <string>
#include <vector>

namespace pb {

// The system fonts the game draws with, found where Debian and the XDG base directories put
// fonts: $XDG_DATA_HOME/fonts (~/.local/share/fonts), ~/.fonts and <each of $XDG_DATA_DIRS,
// by default /usr/local/share and /usr/share>/fonts, the usual Debian sub-folder first and
// then anywhere below.
enum class SystemFont { Sans, SansBold, Emoji };

struct SystemFontInfo {
  const char* family;       // "DejaVu Sans"
  const char* fileName;     // "DejaVuSans.ttf"
  const char* debianPath;   // where Debian's package puts it, under a fonts folder
  const char* package;      // the Debian package that ships it
};
const SystemFontInfo& SystemFontDetails(SystemFont font);

// The font's file; when it is nowhere, the path Debian's package would give it (so opening it
// fails with a clear path). Searched once per font, then kept.
const char* SystemFontPath(SystemFont font);
bool SystemFontFound(SystemFont font);
// The folders searched, in order.
std::vector<std::string> SystemFontFolders();
// One line naming a missing font, where it was looked for and the package to install; empty
// when every font is there.
std::string MissingSystemFonts();

// The search itself: the font's file under `folders` (Debian's sub-folder first, then anywhere
// a few levels down); empty when it is in none of them.
std::string FindFontFile(const SystemFontInfo& font, const std::vector<std::string>& folders);
// "the font <family> (<file>) is in none of <folders>; install the Debian package <package>"
std::string MissingFontMessage(const SystemFontInfo& font, const std::vector<std::string>& folders);

}  // namespace pb
