/*
 * Reads and writes the standard streams by descriptor: input is taken from the InputPump for that
 * descriptor, output goes straight to its system handle.
 */
#include "platform/os/StandardStreams.h"

#include <io.h>
#include <windows.h>

#include "platform/os/win32/InputPump.h"

namespace platform {

long ReadInput(int fd, char* buffer, size_t size) {
  InputPump* pump = InputPump::For(fd);
  return pump != nullptr ? pump->Take(buffer, size) : 0;
}

bool WriteAll(int fd, std::string_view text) {
  const auto output = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (output == INVALID_HANDLE_VALUE || output == nullptr) return false;
  while (!text.empty()) {
    // Writes go in chunks of at most 65536 bytes; a short write loops on the rest, a failed or
    // empty one returns false.
    const DWORD want = text.size() > 0x10000 ? 0x10000 : static_cast<DWORD>(text.size());
    DWORD wrote = 0;
    if (!WriteFile(output, text.data(), want, &wrote, nullptr) || wrote == 0) return false;
    text.remove_prefix(wrote);
  }
  return true;
}

}  // namespace platform
