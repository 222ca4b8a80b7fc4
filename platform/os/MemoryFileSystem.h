// MemoryFileSystem: the FileSystem seam as a map from names to bytes, for
// tests and fuzz targets whose point is not the disk.
//
// Names are compared byte for byte with letter case, as a POSIX disk does.
// Backslashes and slashes both separate, "." parts and doubled separators
// are dropped and ".." steps back, so "ServerData\\A.txt", "ServerData/./A.txt"
// and "x/../ServerData/A.txt" are one file.
// The root folder "" always exists; a file can only be made in an existing
// folder, as on a disk, and Put makes the folders it needs.
// Thread-safe: one lock guards the map, so a test may hand the same object
// to the window thread and the update thread.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/os/FileSystem.h"

namespace platform {

class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem() = default;
  MemoryFileSystem(const MemoryFileSystem&) = delete;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

  // Sets the file's bytes, making its folders first; returns the path.
  std::string Put(std::string_view path, std::string_view bytes);
  // The file's bytes, or "" when there is no such file.
  std::string Bytes(std::string_view path);

  std::optional<std::string> ReadFile(std::string_view path) override;
  bool WriteFile(std::string_view path, std::string_view bytes) override;
  bool AppendFile(std::string_view path, std::string_view bytes) override;
  bool RemoveFile(std::string_view path) override;
  bool CreateFolder(std::string_view path) override;
  std::vector<FolderEntry> ListFolder(std::string_view folder) override;
  bool IsFile(std::string_view path) override;
  bool IsFolder(std::string_view path) override;

  // The one spelling under which a path is kept ("a/b.txt").
  static std::string Normal(std::string_view path);

 private:
  bool FolderExistsLocked(const std::string& normal) const;
  void MakeFoldersLocked(const std::string& normal);
  // The file's slot when it may be written (its folder exists and the name
  // is no folder); null otherwise.
  std::string* WritableLocked(const std::string& normal);

  std::mutex lock_;
  std::map<std::string, std::string> files_;  // guarded by lock_
  std::set<std::string> folders_;             // guarded by lock_; never ""
};

}  // namespace platform
