// File search by a wildcard pattern such as "ServerData\*.txt".
//
// The folder part (up to the last backslash or slash) names the folder as it
// is written, relative to the working folder unless absolute; with no
// separator the working folder is searched. The last part is a wildcard
// (`*`, `?`) matched against entry names without regard to letter case, as
// Windows does; "*.*" matches every name, with or without a dot. Names are
// in the bytes the program's file opens take (the ANSI code page on
// Windows), so a name found here opens as found.
// The folders are read through the file system seam (the disk in the
// working folder when none is given). Stateless; any thread the seam allows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileSystem;

struct FoundFile {
  std::string name;   // "Evening.txt"
  std::string title;  // the name without its last extension: "Evening"
  bool isDirectory = false;
};

// Every entry of the folder whose name matches, "." and ".." excluded,
// folders included (flagged). Sorted by name without regard to case, so the
// order does not depend on the file system. A missing or unreadable folder
// gives an empty list.
std::vector<FoundFile> FindFiles(FileSystem& files, std::string_view pattern);
std::vector<FoundFile> FindFiles(std::string_view pattern);

// The file (not a folder) that `path` names, found the way Windows finds it
// whatever the file system's case rules: the path as written when such a
// file exists; else each of its parts matched against its folder's entries
// without regard to case, an exact spelling first, and among several
// spellings the one that sorts first byte by byte. Returns the path with
// every part spelled as on disk and the separators as written, or nothing
// when no such file exists.
std::optional<std::string> FindFileNoCase(FileSystem& files, std::string_view path);
std::optional<std::string> FindFileNoCase(std::string_view path);

}  // namespace platform
