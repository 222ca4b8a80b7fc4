/*
 * Finds the running program through /proc/self/exe and builds paths beside it; preparing the
 * process or a thread does nothing on POSIX.
 */
#include "platform/os/Process.h"

#include <unistd.h>

#include <vector>

namespace platform {

std::string ExecutablePath() {
  // readlink does not say whether the name was cut, so grow until it fits.
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
    // Doubling stops at 1 MiB (256 doubled twelve times), giving an empty path.
    if (buffer.size() >= (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string ExecutableDirectory() {
  const std::string path = ExecutablePath();
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // A program in the root folder, such as "/prog", gives "/" rather than an empty folder.
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string PathBesideExecutable(std::string_view name) {
  const std::string folder = ExecutableDirectory();
  // With no known folder, the bare name is returned, which resolves against the working folder.
  return folder.empty() ? std::string(name) : folder + "/" + std::string(name);
}

bool IsTerminal(std::FILE* stream) {
  if (stream == nullptr) return false;
  const int fd = fileno(stream);
  return fd >= 0 && isatty(fd) == 1;
}

void PrepareProcess() {}

void PrepareThread() {}

}  // namespace platform
