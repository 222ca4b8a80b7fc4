#include "platform/os/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/os/TextFile.h"

namespace platform {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X:", "X:\" or "X:/".
bool IsDriveRoot(std::string_view root) {
  if (root.size() < 2 || root.size() > 3 || !IsAsciiLetter(root[0]) || root[1] != ':') return false;
  return root.size() == 2 || root[2] == '\\' || root[2] == '/';
}

}  // namespace

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  struct stat info {};
  return stat(NativePath(path).c_str(), &info) == 0;
}

std::FILE* OpenRegularFileToAppend(const char* nativePath) {
  // Opened without waiting (a FIFO with no reader would block the open),
  // then taken only when it is a regular file, then made blocking again.
  const int fd = ::open(nativePath, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "ab");
  if (file == nullptr) ::close(fd);
  return file;
}

DriveKind GetDriveKind(std::string_view root) {
  if (root.empty() || IsDriveRoot(root)) return DriveKind::kNoRootDir;
  struct stat info {};
  if (stat(NativePath(root).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return DriveKind::kNoRootDir;
  return DriveKind::kFixed;
}

char FindCdDrive() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root{letter, ':', '\\'};
    if (GetDriveKind(root) == DriveKind::kCdRom) return letter;
  }
  return 0;
}

}  // namespace platform
