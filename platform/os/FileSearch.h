// File search by a wildcard pattern such as "ServerData\*.txt".
//
// The folder part (up to the last backslash or slash) names the folder as it
// is written, relative to the working folder unless absolute; with no
// separator the working folder is searched. The last part is a wildcard
// (`*`, `?`) matched against entry names without regard to letter case, as
// Windows does; "*.*" matches every name, with or without a dot.
// Stateless; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FoundFile {
  std::string name;   // "Evening.txt"
  std::string title;  // the name without its last extension: "Evening"
  bool isDirectory = false;
};

// Every entry of the folder whose name matches, "." and ".." excluded,
// folders included (flagged). Sorted by name without regard to case, so the
// order does not depend on the file system. A missing or unreadable folder
// gives an empty list.
std::vector<FoundFile> FindFiles(std::string_view pattern);

}  // namespace platform
