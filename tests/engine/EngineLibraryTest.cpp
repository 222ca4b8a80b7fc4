#include "engine/EngineLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
  EXPECT_EQ(std::filesystem::path(path).filename(), engine::kEngineLibraryName);
  EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
}

// The stand-in engine, when it has been built beside the tests.
TEST(EngineLibrary, ObtainsAndReleasesTheStandInEngine) {
  const char* bin = std::getenv("KORM_BIN_DIR");
  const std::string path = std::string(bin != nullptr ? bin : ".") + "/" + engine::kEngineLibraryName;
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

}  // namespace
