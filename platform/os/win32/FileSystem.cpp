#include "platform/os/FileSystem.h"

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
  return std::fopen(nativePath, "ab");
}

DriveKind GetDriveKind(std::string_view root) {
  if (root.empty()) return DriveKind::kNoRootDir;
  std::string native(root);
  // The drive-type query wants the root with its trailing separator.
  if (native.back() != '\\' && native.back() != '/') native += '\\';
  switch (GetDriveTypeA(native.c_str())) {
    case DRIVE_NO_ROOT_DIR: return DriveKind::kNoRootDir;
    case DRIVE_REMOVABLE: return DriveKind::kRemovable;
    case DRIVE_FIXED: return DriveKind::kFixed;
    case DRIVE_REMOTE: return DriveKind::kRemote;
    case DRIVE_CDROM: return DriveKind::kCdRom;
    case DRIVE_RAMDISK: return DriveKind::kRamDisk;
    default: return DriveKind::kUnknown;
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
