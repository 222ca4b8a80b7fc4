// DiskFileSystem: the FileSystem seam on the disk, every relative path taken
// from a root folder fixed at construction ("" for the working folder, so
// the program never has to change its working folder to work elsewhere).
//
// Built on the per-system services beside it (FolderEntries, FileSystem's
// OpenRegularFileToAppend, the C library's file calls): names are in the
// bytes the program's file opens take, the ANSI code page on Windows.
// Holds no state but its root; any thread, several at once.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/FileSystem.h"

namespace platform {

class DiskFileSystem final : public FileSystem {
 public:
  explicit DiskFileSystem(std::string root = {}) : root_(std::move(root)) {}

  std::optional<std::string> ReadFile(std::string_view path) override;
  bool WriteFile(std::string_view path, std::string_view bytes) override;
  std::string ReplaceFile(std::string_view path, std::string_view bytes) override;
  std::optional<FileStamp> Stamp(std::string_view path) override;
  bool AppendFile(std::string_view path, std::string_view bytes) override;
  bool RemoveFile(std::string_view path) override;
  bool CreateFolder(std::string_view path) override;
  std::vector<FolderEntry> ListFolder(std::string_view folder) override;
  bool IsFile(std::string_view path) override;
  bool IsFolder(std::string_view path) override;

  const std::string& Root() const { return root_; }
  // `path` in the system's form: under the root unless it is absolute
  // ("/x", "\x" or a drive "X:"), backslashes turned the system's way.
  std::string Native(std::string_view path) const;

 private:
  const std::string root_;
};

}  // namespace platform
