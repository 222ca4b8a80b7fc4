#include "platform/os/FileSystem.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

namespace platform {

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  return GetFileAttributesA(std::string(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::FILE* OpenRegularFileToAppend(const char* nativePath) {
  // Folders and devices (a pipe or console name) are no log files.
  const DWORD attributes = GetFileAttributesA(nativePath);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return nullptr;
  }
  if (nativePath[0] == '\\' && nativePath[1] == '\\') return nullptr;  // \\.\pipe\..., \\server\share
  // Shared for renaming and deleting too (fopen's own open is not), so a
  // log rotator that renames the file while an entry is written succeeds;
  // the entry ends in the renamed file, whole.
  const HANDLE handle =
      CreateFileA(nativePath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_APPEND | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "ab");
  if (file == nullptr) _close(fd);
  return file;
}

DriveKind GetDriveKind(std::string_view root) {
  if (root.empty()) return DriveKind::kNoRootDir;
  std::string native(root);
  // The drive-type query wants the root with its trailing separator.
  if (native.back() != '\\' && native.back() != '/') native += '\\';
  switch (GetDriveTypeA(native.c_str())) {
    case DRIVE_NO_ROOT_DIR:
      return DriveKind::kNoRootDir;
    case DRIVE_REMOVABLE:
      return DriveKind::kRemovable;
    case DRIVE_FIXED:
      return DriveKind::kFixed;
    case DRIVE_REMOTE:
      return DriveKind::kRemote;
    case DRIVE_CDROM:
      return DriveKind::kCdRom;
    case DRIVE_RAMDISK:
      return DriveKind::kRamDisk;
    default:
      return DriveKind::kUnknown;
  }
}

char FindCdDrive() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root{letter, ':', '\\'};
    if (GetDriveKind(root) == DriveKind::kCdRom) return letter;
  }
  return 0;
}

}  // namespace platform
