#include "platform/os/DynamicLibrary.h"

#include <windows.h>

#include <utility>

#include "platform/os/win32/SystemMessage.h"

namespace platform {

namespace {

HMODULE AsModule(void* handle) { return static_cast<HMODULE>(handle); }

// "what: system message (code N)".
std::string SystemError(const std::string& what, DWORD code) {
  std::string reason = SystemMessage(code);
  if (reason.empty()) reason = "system error";
  return what + ": " + reason + " (code " + std::to_string(code) + ")";
}

// The exported address as a plain data pointer (FARPROC is a function pointer).
void* AsAddress(FARPROC proc) {
  void* address = nullptr;
  static_assert(sizeof address == sizeof proc);
  __builtin_memcpy(&address, &proc, sizeof address);
  return address;
}

}  // namespace

std::string SharedLibraryFileName(std::string_view stem) { return std::string(stem) + ".dll"; }

std::string EntryPoint::Text() const { return "ordinal " + std::to_string(ordinal); }

void* DynamicLibrary::Symbol(const EntryPoint& entry) { return SymbolByOrdinal(entry.ordinal); }

bool DynamicLibrary::Open(std::string_view path) {
  Close();
  error_.clear();
  if (path.empty()) {
    error_ = "no library path given";
    return false;
  }
  std::string native(path);
  for (char& c : native) {
    if (c == '/') c = '\\';
  }
  // LoadLibrary looks for a relative name along the whole search path
  // (system folders, PATH); the library named here is the one file that
  // name means from the working folder, so it is made absolute first.
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(native.c_str(), MAX_PATH, full, nullptr);
  const DWORD fullPathError = length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE;
  if (length == 0 || length >= MAX_PATH) {
    error_ = SystemError(native + ": cannot be loaded", fullPathError);
    return false;
  }
  native = full;
  // No "cannot find the DLL" box from the system: the caller reports it.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // The library's own dependencies are looked for beside it first.
  handle_ = LoadLibraryExA(native.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const DWORD code = GetLastError();
  SetErrorMode(previousMode);
  if (handle_ == nullptr) {
    error_ = SystemError(native + ": cannot be loaded", code);
    return false;
  }
  return true;
}

void DynamicLibrary::Close() {
  if (handle_ != nullptr) {
    FreeLibrary(AsModule(handle_));
    handle_ = nullptr;
  }
}

void* DynamicLibrary::Symbol(const char* name) {
  if (handle_ == nullptr) {
    error_ = "no library is open";
    return nullptr;
  }
  void* address = AsAddress(GetProcAddress(AsModule(handle_), name));
  const DWORD code = GetLastError();  // before the message's allocations
  if (address == nullptr) error_ = SystemError(std::string(name) + ": symbol not found", code);
  return address;
}

void* DynamicLibrary::SymbolByOrdinal(unsigned ordinal) {
  if (handle_ == nullptr) {
    error_ = "no library is open";
    return nullptr;
  }
  if (ordinal == 0 || ordinal > 0xFFFF) {
    error_ = "ordinal " + std::to_string(ordinal) + " is out of range";
    return nullptr;
  }
  // An ordinal travels in the low word of the name pointer, high word 0.
  const auto* byOrdinal = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(ordinal));
  void* address = AsAddress(GetProcAddress(AsModule(handle_), byOrdinal));
  const DWORD code = GetLastError();  // before the message's allocations
  if (address == nullptr) {
    error_ = SystemError("ordinal " + std::to_string(ordinal) + ": not exported", code);
  }
  return address;
}

}  // namespace platform
