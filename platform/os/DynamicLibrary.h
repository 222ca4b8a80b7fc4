// A shared library loaded into the process (RAII: closed by the destructor).
//
// Open takes a file path. A bare file name ("server.so", "server.dll") means
// that file in the working folder; the system's library search path is never
// consulted, so the environment cannot substitute another library. Callers that mean
// "beside the executable" build the path with PathBesideExecutable().
//
// Pointers obtained from Symbol are valid only while the library is open.
// One owning thread; movable, not copyable.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file name of the shared library `stem` on this system: "stem.dll" on
// Windows, "stem.so" elsewhere.
std::string SharedLibraryFileName(std::string_view stem);

// An entry point that a library exports by ordinal alone on Windows (as the
// game's library does) and by name on POSIX, where shared objects have
// names only.
struct EntryPoint {
  unsigned ordinal = 0;
  const char* name = nullptr;
  // How it is looked up here: "ordinal N" on Windows, the name elsewhere.
  std::string Text() const;
};

class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  ~DynamicLibrary();
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // Loads the library, closing any previous one first. False on failure;
  // Error() then holds the system's reason, including the path.
  bool Open(std::string_view path);
  bool IsOpen() const { return handle_ != nullptr; }
  void Close();

  // The address of an exported symbol, or null (Error() says why).
  void* Symbol(const char* name);

  // The address exported under the ordinal `ordinal` (1 to 65535), or null
  // (Error() says why). Only Windows libraries export by ordinal; on POSIX
  // this always fails.
  void* SymbolByOrdinal(unsigned ordinal);

  // The address of `entry` as this system looks it up, or null (Error()
  // says why).
  void* Symbol(const EntryPoint& entry);

  // The exported function `name` as a pointer of type `Fn` (a function
  // pointer type), or null.
  template <typename Fn>
  Fn Function(const char* name) {
    return reinterpret_cast<Fn>(Symbol(name));
  }

  // The function exported under `ordinal` as a pointer of type `Fn`, or null.
  template <typename Fn>
  Fn FunctionByOrdinal(unsigned ordinal) {
    return reinterpret_cast<Fn>(SymbolByOrdinal(ordinal));
  }

  // The function at `entry` as a pointer of type `Fn`, or null.
  template <typename Fn>
  Fn Function(const EntryPoint& entry) {
    return reinterpret_cast<Fn>(Symbol(entry));
  }

  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace platform
