/*
 * Lists folders and tests paths through std::filesystem with error codes, so a missing or
 * unreadable path gives an empty list or false rather than an exception.
 */
#include "platform/os/FolderEntries.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::error_code ec;
  // An empty folder name means the working folder.
  fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
  if (ec) return entries;
  // An entry that vanishes or a read error ends the walk with what was
  // found so far.
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name == "." || name == "..") continue;
    std::error_code typeError;
    const bool isDirectory = it->is_directory(typeError);
    // An entry whose type cannot be read is listed as a file.
    entries.push_back({std::move(name), isDirectory && !typeError});
  }
  return entries;
}

bool IsFileAt(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Anything that exists and is not a folder counts as a file, sockets and devices included.
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool IsFolderAt(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec) && !ec;
}

}  // namespace platform
