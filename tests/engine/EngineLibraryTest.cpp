#include "engine/EngineLibrary.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace engine_test {

namespace {

TEST(EngineLibrary, MissingLibraryKeepsAnErrorNamingIt) {
  engine::EngineLibrary library;
  const std::string path = (std::filesystem::temp_directory_path() / "korm_no_such_dir" / "server.so").string();
  EXPECT_FALSE(library.Load(path));
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_NE(library.Error().find("korm_no_such_dir"), std::string::npos) << library.Error();

  ServerEngine* engine = reinterpret_cast<ServerEngine*>(&library);  // must be overwritten
  EXPECT_FALSE(library.Obtain(&engine));
  EXPECT_EQ(engine, nullptr);
  library.Release();  // nothing loaded: no effect, no crash
}

TEST(EngineLibrary, DefaultPathIsBesideTheExecutable) {
  const std::string path = engine::DefaultEngineLibraryPath();
  EXPECT_EQ(std::filesystem::path(path).filename(), engine::EngineLibraryName());
  EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
}

// The stand-in engine, when it has been built beside the tests.
TEST(EngineLibrary, ObtainsAndReleasesTheStandInEngine) {
  const char* bin = std::getenv("KORM_BIN_DIR");
  const std::string path = std::string(bin != nullptr ? bin : ".") + "/" + engine::EngineLibraryName();
  if (bin == nullptr || !std::filesystem::exists(path)) GTEST_SKIP() << path << " not built";
  engine::EngineLibrary library;
  ASSERT_TRUE(library.Load(path)) << library.Error();

  ServerEngine* first = nullptr;
  ASSERT_TRUE(library.Obtain(&first));
  ASSERT_NE(first, nullptr);
  // The stand-in hands out one engine at a time: a second obtain fails and
  // must leave the pointer null.
  ServerEngine* second = first;
  EXPECT_FALSE(library.Obtain(&second));
  EXPECT_EQ(second, nullptr);
  library.Release();

  ServerEngine* again = nullptr;
  EXPECT_TRUE(library.Obtain(&again));
  EXPECT_NE(again, nullptr);
  library.Release();
}

// The loader of the counting library and its mapping questions are POSIX's.
#ifndef _WIN32
// Whether the library at `path` is mapped into this process (asked without
// loading it).
bool IsMapped(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// How often the counting library's entry points were called (it must be
// mapped).
int Calls(const std::string& path, const char* counter) {
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return -1;
  const int* count = static_cast<const int*>(dlsym(handle, counter));
  const int calls = count != nullptr ? *count : -1;
  dlclose(handle);
  return calls;
}

// Code of a pinned library may still run on a stranded thread: it stays
// mapped after its owner is gone, and nothing of it is called again.
TEST(EngineLibrary, PinnedLibraryStaysMappedAndIsNeverCalledAgain) {
  const std::string path = KORM_COUNTING_ENGINE;
  {
    engine::EngineLibrary library;
    ASSERT_TRUE(library.Load(path)) << library.Error();
    ASSERT_TRUE(IsMapped(path));
  }
  ASSERT_FALSE(IsMapped(path)) << "an ordinary library goes with its owner";

  auto library = std::make_unique<engine::EngineLibrary>();
  ASSERT_TRUE(library->Load(path)) << library->Error();
  ServerEngine* engine = nullptr;
  EXPECT_FALSE(library->Obtain(&engine));  // the counting library hands out none
  library->Release();
  ASSERT_EQ(Calls(path, "korm_obtain_calls"), 1);
  ASSERT_EQ(Calls(path, "korm_release_calls"), 1);

  library->Pin();
  EXPECT_FALSE(library->IsLoaded());
  engine = reinterpret_cast<ServerEngine*>(library.get());  // must be overwritten
  EXPECT_FALSE(library->Obtain(&engine));
  EXPECT_EQ(engine, nullptr);
  library->Release();
  EXPECT_EQ(Calls(path, "korm_obtain_calls"), 1);
  EXPECT_EQ(Calls(path, "korm_release_calls"), 1);

  library.reset();  // the owner goes; the code stays
  EXPECT_TRUE(IsMapped(path));
}

#endif

}  // namespace

}  // namespace engine_test
