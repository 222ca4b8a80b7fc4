#include "platform/os/Process.h"

#include <float.h>
#include <io.h>
#include <windows.h>

#include <vector>

namespace platform {

std::string ExecutablePath() {
  // GetModuleFileName cuts a long name without saying so except by filling
  // the whole buffer, so grow until it fits.
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::string(buffer.data(), length);
    if (buffer.size() >= (1u << 16)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string ExecutableDirectory() {
  const std::string path = ExecutablePath();
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return {};
  return path.substr(0, cut);
}

std::string PathBesideExecutable(std::string_view name) {
  const std::string folder = ExecutableDirectory();
  return folder.empty() ? std::string(name) : folder + "\\" + std::string(name);
}

bool IsTerminal(std::FILE* stream) {
  if (stream == nullptr) return false;
  const int fd = _fileno(stream);
  if (fd < 0) return false;
  // A console answers the console-mode query; a pipe, a file or the null
  // device does not (_isatty also says yes for NUL).
  DWORD mode = 0;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

void PrepareProcess() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  PrepareThread();
}

void PrepareThread() {
#if defined(__i386__) || defined(_M_IX86)
  _controlfp(_PC_53, _MCW_PC);
#endif
}

}  // namespace platform
