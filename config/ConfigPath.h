// Completing a configuration name to the path of its file, by the Windows
// path rules the saved configurations were named with.
#pragma once

#include <string>

#include "platform/os/FileSystem.h"

namespace config {

// Longest path a configuration may resolve to.
inline constexpr size_t kMaxConfigPath = 259;

// Splits the name into drive ("X:" at the start), directory (up to and
// including the last '\' or '/'), file name and extension (from the last
// dot of the file name); a missing extension becomes ".txt" and a missing
// directory "ServerData\". The name is completed in place.
// Returns false, leaving the name unchanged, when the completed path would
// be longer than kMaxConfigPath characters: such a path is refused rather
// than cut, so a shortened name can never open a different file.
bool ResolveConfigPath(std::string& name);

// The path of the file a configuration name stands for, in `path`. The
// saved configurations come from Windows, where a title such as "DM 1.5"
// (of "DM 1.5.txt") is also what the chooser lists, and where names match
// files whatever their letter case. So, in this order, the first that names
// an existing file is taken:
//   1. the completed name (ResolveConfigPath), spelled as written;
//   2. the name with ".txt" added, completed the same way, when that is
//      another path ("DM 1.5" -> "ServerData\DM 1.5.txt");
//   3. either of them matched without regard to case (platform::FindFileNoCase).
// When no file is found, `path` is the completed name, so that the failure
// to load names the file that was looked for. Returns false, `path` left
// unchanged, when the completed name is too long (see ResolveConfigPath).
// The files are looked for through `files`.
bool LocateConfigFile(const std::string& name, std::string& path,
                      platform::FileSystem& files = platform::FileSystem::Default());

}  // namespace config
