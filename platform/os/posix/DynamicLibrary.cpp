/*
 * Loads a shared object with dlopen and looks up its symbols by name, keeping the last failure's
 * text in error_. Open closes any earlier library first, so one object holds at most one handle.
 * Symbol needs an open handle, and ordinals are always refused.
 */
#include "platform/os/DynamicLibrary.h"

#include <dlfcn.h>

#include <utility>

#include "platform/os/TextFile.h"

namespace platform {

namespace {

// dlerror may have no message to give, so the caller's fallback text covers that case.
std::string LastDlError(const std::string& fallback) {
  const char* text = dlerror();
  return text != nullptr ? std::string(text) : fallback;
}

}  // namespace

std::string SharedLibraryFileName(std::string_view stem) { return std::string(stem) + ".so"; }

std::string EntryPoint::Text() const { return name; }

void* DynamicLibrary::Symbol(const EntryPoint& entry) { return Symbol(entry.name); }

bool DynamicLibrary::Open(std::string_view path) {
  Close();
  error_.clear();
  if (path.empty()) {
    error_ = "no library path given";
    return false;
  }
  std::string native = NativePath(path);
  // dlopen searches the library path for a name without a slash; a bare
  // name here means the file in the working folder and nothing else.
  if (native.find('/') == std::string::npos) native = "./" + native;
  // Clears any stale message, so the one read after dlopen belongs to this call.
  dlerror();
  // RTLD_NOW resolves every symbol here, so a missing dependency fails the open rather than a
  // later call.
  handle_ = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    error_ = LastDlError(native + ": cannot be loaded");
    return false;
  }
  return true;
}

void DynamicLibrary::Close() {
  if (handle_ != nullptr) {
    dlclose(handle_);
    handle_ = nullptr;
  }
}

void* DynamicLibrary::Symbol(const char* name) {
  if (handle_ == nullptr) {
    error_ = "no library is open";
    return nullptr;
  }
  dlerror();
  void* address = dlsym(handle_, name);
  if (address == nullptr) error_ = LastDlError(std::string(name) + ": symbol not found");
  return address;
}

void* DynamicLibrary::SymbolByOrdinal(unsigned ordinal) {
  error_ = "ordinal " + std::to_string(ordinal) + ": shared objects export by name only";
  return nullptr;
}

}  // namespace platform
