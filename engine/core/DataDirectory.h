#pragma once
#include <string>
#include <vector>

namespace pb {

// Where the program's data files (board layouts, recorded sounds) live, found from the
// executable rather than the working directory or the source tree, so a build and an
// installed copy run from anywhere. The folders tried, in order:
//   1. $PB_DATA_DIR, when set (it alone: a wrong value is an error, not a fallback);
//   2. <folder of the executable>/share/<name>: a build tree, which links its data there;
//   3. <folder of the executable>/../share/<name>: an installed copy under any prefix;
//   4. the data folder of the prefix the program was built for.
// <name> is the program's data folder name, set by the build (PB_DATA_NAME).
std::vector<std::string> DataDirectoryCandidates();
// The first candidate that is a folder (resolved once, then kept); empty when none is.
const std::string& DataDirectory();
// `relative` under DataDirectory() (or under the first candidate when none was found, so the
// path in an error message says where the file was expected).
std::string DataPath(const std::string& relative);

}  // namespace pb
