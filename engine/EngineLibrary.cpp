#include "engine/EngineLibrary.h"

#include <utility>
#include <vector>

#include "platform/os/Process.h"

namespace engine {

namespace {

// Libraries that must stay mapped until the process ends. Reachable from a
// pointer that is never freed (and never destroyed at exit), because a
// stranded thread may still be running code inside them while the process
// shuts down.
void KeepForever(platform::DynamicLibrary&& library) {
  static auto* kept = new std::vector<platform::DynamicLibrary>();
  kept->push_back(std::move(library));
}

}  // namespace

std::string EngineLibraryName() { return platform::SharedLibraryFileName("server"); }

std::string DefaultEngineLibraryPath() { return platform::PathBesideExecutable(EngineLibraryName()); }

EngineLibrary::~EngineLibrary() {
  if (pinned_) KeepForever(std::move(library_));
}

bool EngineLibrary::Load(std::string_view path) {
  obtain_ = nullptr;
  release_ = nullptr;
  error_.clear();
  if (pinned_) {
    KeepForever(std::move(library_));
    pinned_ = false;
  }
  if (!library_.Open(path)) {
    error_ = library_.Error();
    return false;
  }
  const platform::EntryPoint obtainEntry{kEngineObtainOrdinal, kEngineObtainSymbol};
  const platform::EntryPoint releaseEntry{kEngineReleaseOrdinal, kEngineReleaseSymbol};
  auto obtain = library_.Function<EngineObtainFn>(obtainEntry);
  auto release = library_.Function<EngineReleaseFn>(releaseEntry);
  if (obtain == nullptr || release == nullptr) {
    error_ = std::string(path) + ": no entry point " + (obtain == nullptr ? obtainEntry : releaseEntry).Text();
    library_.Close();
    return false;
  }
  obtain_ = obtain;
  release_ = release;
  return true;
}

bool EngineLibrary::Obtain(ServerEngine** engine) {
  *engine = nullptr;
  if (obtain_ == nullptr) {
    if (error_.empty()) error_ = "no engine library loaded";
    return false;
  }
  ServerEngine* out = nullptr;
  const int32_t result = obtain_(kEngineInterfaceVersion, &kKormothGameId, &out);
  if (result != 0 || out == nullptr) return false;
  *engine = out;
  return true;
}

void EngineLibrary::Release() {
  if (release_ != nullptr) (void)release_();
}

void EngineLibrary::Pin() {
  pinned_ = library_.IsOpen();
  obtain_ = nullptr;  // a stuck engine is never called again
  release_ = nullptr;
}

}  // namespace engine
