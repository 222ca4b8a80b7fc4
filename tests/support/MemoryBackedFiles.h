// A base for the tests' file-system fakes that change one or two calls:
// every call goes to the MemoryFileSystem it holds, so a fake overrides only
// what it is about (a refused rewrite, a chosen stamp) and its test reads
// and sets the files through `memory`. ReplaceFile and Stamp keep the
// seam's defaults (a whole write through WriteFile; no stamp), as the memory
// seam does. One test thread uses an object.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/MemoryFileSystem.h"

namespace support_test {

class MemoryBackedFiles : public platform::FileSystem {
 public:
  std::optional<std::string> ReadFile(std::string_view p) override { return memory.ReadFile(p); }
  bool WriteFile(std::string_view p, std::string_view b) override { return memory.WriteFile(p, b); }
  bool AppendFile(std::string_view p, std::string_view b) override { return memory.AppendFile(p, b); }
  bool RemoveFile(std::string_view p) override { return memory.RemoveFile(p); }
  bool CreateFolder(std::string_view p) override { return memory.CreateFolder(p); }
  std::vector<platform::FolderEntry> ListFolder(std::string_view f) override { return memory.ListFolder(f); }
  bool IsFile(std::string_view p) override { return memory.IsFile(p); }
  bool IsFolder(std::string_view p) override { return memory.IsFolder(p); }

  platform::MemoryFileSystem memory;
};

}  // namespace support_test
