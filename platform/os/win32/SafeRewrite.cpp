#include "platform/os/SafeRewrite.h"

#include <windows.h>

#include "platform/os/win32/SystemMessage.h"

namespace platform {
namespace {

// Closes the handle it holds when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    if (!Valid()) return true;
    const BOOL closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed != 0;
  }

 private:
  HANDLE handle_;
};

// "<path>: <what>: <system message> (code N)".
std::string Failure(std::string_view path, const std::string& what, DWORD code) {
  std::string reason = SystemMessage(code);
  if (reason.empty()) reason = "system error";
  if (reason.back() == '.') reason.pop_back();
  return std::string(path) + ": " + what + ": " + reason + " (code " + std::to_string(code) + ")";
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x10000000u ? 0x10000000u : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

std::string ReplaceFileContent(std::string_view path, std::string_view bytes) {
  const std::string target(path);
  const std::string fresh = target + std::string(kRewriteSuffix);

  // No sharing while it is written: nobody reads a half-written new file.
  FileHandle file(CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return Failure(path, "cannot create " + fresh, GetLastError());
  // Gives up: the old file is untouched, the new one goes away.
  const auto fail = [&](const std::string& what) {
    const DWORD error = GetLastError();
    file.Close();
    DeleteFileA(fresh.c_str());
    return Failure(path, what, error);
  };
  if (!WriteAll(file.Get(), bytes)) return fail("cannot write " + fresh);
  if (!FlushFileBuffers(file.Get())) return fail("cannot flush " + fresh + " to the disk");
  if (!file.Close()) return fail("cannot close " + fresh);
  // A file held open by another program without delete sharing (an editor,
  // a virus scanner) refuses to be replaced.
  if (!MoveFileExA(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return fail("cannot move " + fresh + " over the file");
  }
  return {};
}

}  // namespace platform
