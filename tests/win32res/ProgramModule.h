// kormserv.exe of this build (in KORM_BIN_DIR, else the working folder),
// opened once, on first use, for its resources only: nothing in it runs.
// Freed when the test program ends; null when it could not be opened.
// Include it where <windows.h> may come, after the window model's headers.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

namespace win32res_test {

class ProgramModule {
 public:
  static HMODULE Get() {
    static const ProgramModule program;
    return program.module_;
  }

  ProgramModule(const ProgramModule&) = delete;
  ProgramModule& operator=(const ProgramModule&) = delete;

 private:
  ProgramModule() {
    const char* dir = std::getenv("KORM_BIN_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/kormserv.exe";
    module_ = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }
  ~ProgramModule() {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  HMODULE module_ = nullptr;
};

inline constexpr const char* kProgramNotOpened = "kormserv.exe could not be opened for its resources";

}  // namespace win32res_test
