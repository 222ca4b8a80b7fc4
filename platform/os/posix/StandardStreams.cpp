/*
 * Raw descriptor reads and writes for the standard streams.
 */
#include "platform/os/StandardStreams.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

long ReadInput(int fd, char* buffer, size_t size) {
  const ssize_t n = read(fd, buffer, size);
  if (n >= 0) return static_cast<long>(n);
  // -1 means try again (interrupted, or nothing waiting on a non-blocking descriptor); 0 means end
  // of input or an error.
  return errno == EINTR || errno == EAGAIN ? -1 : 0;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace platform
