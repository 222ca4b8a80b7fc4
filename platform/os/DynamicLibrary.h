// A shared library loaded into the process (RAII: closed by the destructor).
//
// Open takes a file path. A bare file name ("server.so", "server.dll") means
// that file in the working folder; the system's library search path is never
// consulted, so the environment cannot substitute another library. Callers that mean
// "beside the executable" build the path from ExecutableDirectory().
//
// Pointers obtained from Symbol are valid only while the library is open.
// One owning thread; movable, not copyable.
#pragma once

#include <string>
#include <string_view>

namespace platform {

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

  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace platform
