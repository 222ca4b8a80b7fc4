// The engine shared library as an EngineProvider (RAII: the library is
// unloaded by the destructor).
//
// By default the library is "server.dll" (Windows) or "server.so" beside the
// executable; `-engine PATH` on the command line names another one. Load
// opens the file and looks up both entry points: by ordinal 1 and 2 on
// Windows, as the game's library exports them, by their exported names
// elsewhere. When that fails the library is closed again and Error() keeps
// "path: reason".
//
// A library whose engine is pinned must not be unloaded (code of it may
// still run on a stranded thread; the words are defined in
// engine/ServerSession.h): call Pin() instead of letting the destructor
// close it.
//
// Used on the session's owner thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/EngineProvider.h"
#include "engine/ServerEngine.h"
#include "platform/os/DynamicLibrary.h"

namespace engine {

// "server.dll" on Windows, "server.so" elsewhere.
std::string EngineLibraryName();

// "<folder of the executable>/server.so" (with a backslash and server.dll on
// Windows), or the bare name in the working folder when the executable's
// folder is unknown.
std::string DefaultEngineLibraryPath();

class EngineLibrary final : public EngineProvider {
 public:
  EngineLibrary() = default;
  ~EngineLibrary() override;
  EngineLibrary(const EngineLibrary&) = delete;
  EngineLibrary& operator=(const EngineLibrary&) = delete;

  // Opens the library (closing one opened before) and finds both entries.
  bool Load(std::string_view path);
  bool IsLoaded() const { return obtain_ != nullptr; }
  const std::string& Error() const { return error_; }

  // False with Error() set when no library is loaded.
  bool Obtain(ServerEngine** engine) override;
  // Does nothing when no library is loaded.
  void Release() override;

  // Keeps the library mapped for the rest of the process.
  void Pin();

 private:
  platform::DynamicLibrary library_;
  EngineObtainFn obtain_ = nullptr;
  EngineReleaseFn release_ = nullptr;
  bool pinned_ = false;
  std::string error_;
};

}  // namespace engine
