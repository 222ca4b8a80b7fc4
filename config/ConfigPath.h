// Completing a configuration name to the path of its file, by the Windows
// path rules the saved configurations were named with.
#pragma once

#include <string>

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
