/*
 * Reads a whole file in binary mode through NativePath, so the stored bytes come back
 * untranslated.
 */
#include "platform/os/SafeRewrite.h"

#include <cstdio>
#include <memory>

#include "platform/os/TextFile.h"

namespace platform {

std::optional<std::string> ReadFileContent(std::string_view path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(NativePath(path).c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  char block[64 * 1024];
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, file.get());
    bytes.append(block, got);
    // A short read means end of file or an error; ferror below tells them apart, and the
    // unique_ptr closes the file on each return.
    if (got < sizeof block) break;
  }
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace platform
