// Questions about files and drives. Paths may be written the Windows way
// (backslash separators, see NativePath). Stateless; any thread.
#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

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
