// The file system seam and questions about drives. Paths may be written the
// Windows way (backslash separators, see NativePath).
//
// FileSystem is the one way the program's own files (configurations, the
// attribute files, the ban list, the IP log, the resource list) are read and
// written: DiskFileSystem (DiskFileSystem.h) is the disk, MemoryFileSystem
// (MemoryFileSystem.h) a map of names to bytes for tests. Bytes pass through
// unchanged: line ends and the text encoding are the caller's business (see
// TextFile.h for the CR LF form). The free functions below are stateless;
// any thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/FolderEntries.h"

namespace platform {

// Paths are relative to the implementation's root unless absolute; "" names
// the root folder itself. An implementation says which threads may share it.
// What changes when a file is written: its size and its last write time (in
// the file system's own ticks). Equal stamps do not prove equal content: a
// write within the file system's time resolution that keeps the size keeps
// the stamp.
struct FileStamp {
  uint64_t size = 0;
  int64_t written = 0;
  bool operator==(const FileStamp&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The file's bytes as stored; nothing when it is missing, a folder or
  // cannot be read.
  virtual std::optional<std::string> ReadFile(std::string_view path) = 0;
  // Makes the file hold exactly `bytes`, creating it (not its folder);
  // false when it cannot be written.
  virtual bool WriteFile(std::string_view path, std::string_view bytes) = 0;
  // Makes the file hold exactly `bytes` so that a crash never leaves it
  // empty or cut short (the disk does it as ReplaceFileContent in
  // SafeRewrite.h does). "" on success, else the reason, the path first;
  // the old content is then left as it was. Here: WriteFile, for seams
  // whose every write is whole.
  virtual std::string ReplaceFile(std::string_view path, std::string_view bytes) {
    return WriteFile(path, bytes) ? std::string() : std::string(path) + ": the file cannot be written";
  }
  // The file's stamp, without reading it; nothing when it is missing or the
  // implementation keeps none (callers then compare the bytes).
  virtual std::optional<FileStamp> Stamp(std::string_view) { return std::nullopt; }
  // Adds `bytes` at the end of the file, creating it (not its folder). A
  // name that is no regular file is refused without waiting (see
  // OpenRegularFileToAppend). False when nothing or not all was written.
  virtual bool AppendFile(std::string_view path, std::string_view bytes) = 0;
  // Removes a file; false when there was none or it could not be removed.
  virtual bool RemoveFile(std::string_view path) = 0;
  // Creates the folder and every missing folder above it; true when the
  // folder exists afterwards.
  virtual bool CreateFolder(std::string_view path) = 0;

  // Every entry of the folder but "." and "..", in no promised order; empty
  // for a missing or unreadable folder.
  virtual std::vector<FolderEntry> ListFolder(std::string_view folder) = 0;
  // An existing entry that is no folder (a link counts by its target).
  virtual bool IsFile(std::string_view path) = 0;
  virtual bool IsFolder(std::string_view path) = 0;
  // Anything under that name, as FileExists answers.
  bool Exists(std::string_view path) { return IsFile(path) || IsFolder(path); }

  // The disk, paths relative to the working folder: what the program uses
  // when nobody hands it another. One shared instance; any thread.
  static FileSystem& Default();
};

// True when something exists under `path`: a regular file, a folder or any
// other entry (a symbolic link counts when its target exists), as the
// Windows attribute query answers. The file is not opened.
bool FileExists(std::string_view path);

// Opens the regular file at `nativePath` (already in the system's form) for
// appending bytes, creating it when missing; null when it cannot be opened
// or is no regular file. The open never waits: a FIFO or device of that
// name, which could block the caller for good, is refused.
std::FILE* OpenRegularFileToAppend(const char* nativePath);

// The kind of a drive root such as "D:\".
enum class DriveKind {
  kUnknown,
  kNoRootDir,  // no such drive or root folder
  kRemovable,
  kFixed,
  kRemote,
  kCdRom,
  kRamDisk,
};

// POSIX has no drive letters: a root written as a drive letter with a colon
// ("X:" or "X:\") is always kNoRootDir. Any other path is kFixed when it is
// an existing folder, else kNoRootDir.
DriveKind GetDriveKind(std::string_view root);

// The letter of the first drive from A to Z whose root is a CD-ROM drive,
// or 0 when there is none (always 0 on POSIX).
char FindCdDrive();

}  // namespace platform
