// The folder questions under the file search (FileSearch.h), answered by
// each system in its own file-name encoding: the names come back in the
// same bytes that the program's file opens take (on Windows the ANSI code
// page, as fopen and the A functions use), so a listed name opens as listed.
// Stateless; any thread.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
  std::string name;
  bool isDirectory = false;
};

// Every entry of `folder` (the system's form, "" for the working folder)
// except "." and "..", in the order the system gives them. A missing or
// unreadable folder gives an empty list; an error while reading ends the
// list with what was read.
std::vector<FolderEntry> ListFolder(const std::string& folder);

// True when `path` (the system's form) names an existing file that is no
// folder; a link counts by its target.
bool IsFileAt(const std::string& path);

// True when `path` (the system's form) names an existing folder.
bool IsFolderAt(const std::string& path);

}  // namespace platform
