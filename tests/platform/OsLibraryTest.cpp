/*
 * Exercises DynamicLibrary against the system maths library and against files that cannot load.
 * The checks cover the error text a failed open or lookup leaves (it names the path or symbol),
 * the rule that a bare library name is opened only from the working folder, lookup by plain name
 * and through an EntryPoint, and how a move and Close hand over and end the handle. The Process
 * helpers are also checked: the executable's folder and IsTerminal on files and null.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/os/DynamicLibrary.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Process.h"
#include "tests/support/TempFolder.h"

namespace platform_test {

namespace {

using platform::DynamicLibrary;
using support_test::TempFolder;

// The maths library sits in one of these on the machines we build on.
std::string FindSystemLibrary() {
  // Tries the fixed candidates in order and returns the first that exists; an empty result makes
  // the tests that need the library fail their assertion.
  for (const char* path :
       {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6", "/lib/aarch64-linux-gnu/libm.so.6",
        "/usr/lib/aarch64-linux-gnu/libm.so.6", "/lib64/libm.so.6", "/usr/lib64/libm.so.6"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

// The folder is new, so server.so does not exist and the open must fail with an error that
// contains the full path.
TEST(DynamicLibrary, MissingFileGivesTheReasonWithThePath) {
  TempFolder dir;
  const std::string path = dir.File("server.so");
  DynamicLibrary library;
  EXPECT_FALSE(library.Open(path));
  EXPECT_FALSE(library.IsOpen());
  EXPECT_NE(library.Error().find(path), std::string::npos) << library.Error();
  // Looking up a symbol in an unopened library gives null and leaves an error.
  EXPECT_EQ(library.Symbol("KormEngineObtain"), nullptr);
  EXPECT_FALSE(library.Error().empty());

  // An empty path is refused too, with a reason.
  EXPECT_FALSE(library.Open(""));
  EXPECT_FALSE(library.Error().empty());
}

TEST(DynamicLibrary, NotALibraryIsRefused) {
  TempFolder dir;
  // The file exists but is plain text, so the loader must reject it.
  dir.Write("server.so", "plain text, not a shared object\n");
  DynamicLibrary library;
  EXPECT_FALSE(library.Open(dir.File("server.so")));
  EXPECT_FALSE(library.Error().empty());
}

TEST(DynamicLibrary, BareNameIsNotLookedUpOnTheSystemLibraryPath) {
  ASSERT_FALSE(FindSystemLibrary().empty());
  DynamicLibrary library;
  // The system would find "libm.so.6" on its search path; only the working
  // folder (the test's, which holds no such file) may supply a library named
  // without a folder.
  EXPECT_FALSE(library.Open("libm.so.6"));
  // The error names "./libm.so.6", which shows that the bare name was tried as a path in the
  // working folder and not on the search path.
  EXPECT_NE(library.Error().find("./libm.so.6"), std::string::npos) << library.Error();
}

TEST(DynamicLibrary, LoadsFunctionsAndKeepsThemAcrossAMove) {
  const std::string path = FindSystemLibrary();
  ASSERT_FALSE(path.empty());
  DynamicLibrary library;
  ASSERT_TRUE(library.Open(path)) << library.Error();
  using CosFn = double (*)(double);
  // Function casts the looked-up address to the given pointer type; cos(0.0) returning 1.0 shows
  // the right symbol was found.
  CosFn cosine = library.Function<CosFn>("cos");
  ASSERT_NE(cosine, nullptr) << library.Error();
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

  EXPECT_EQ(library.Symbol("KormNoSuchSymbol"), nullptr);
  EXPECT_NE(library.Error().find("KormNoSuchSymbol"), std::string::npos) << library.Error();

  // The move hands the open handle to `moved`, leaving the source closed.
  DynamicLibrary moved(std::move(library));
  EXPECT_FALSE(library.IsOpen());  // NOLINT(bugprone-use-after-move): the moved-from state is specified
  ASSERT_TRUE(moved.IsOpen());
  EXPECT_DOUBLE_EQ(moved.Function<CosFn>("cos")(0.0), 1.0);
  // After Close the same symbol that worked before gives null.
  moved.Close();
  EXPECT_FALSE(moved.IsOpen());
  EXPECT_EQ(moved.Symbol("cos"), nullptr);
}

// Shared objects export by name only: an entry point is its name here.
TEST(DynamicLibrary, EntryPointsAreLookedUpByTheirName) {
  // The shared-object name is the base name plus ".so".
  EXPECT_EQ(platform::SharedLibraryFileName("server"), "server.so");
  const std::string path = FindSystemLibrary();
  ASSERT_FALSE(path.empty());
  DynamicLibrary library;
  ASSERT_TRUE(library.Open(path)) << library.Error();
  using CosFn = double (*)(double);
  // Text() gives only the name, and that name is what the lookups below go by.
  const platform::EntryPoint cosine{1, "cos"};
  EXPECT_EQ(cosine.Text(), "cos");
  ASSERT_NE(library.Function<CosFn>(cosine), nullptr) << library.Error();
  EXPECT_DOUBLE_EQ(library.Function<CosFn>(cosine)(0.0), 1.0);
  const platform::EntryPoint missing{1, "KormNoSuchSymbol"};
  EXPECT_EQ(library.Symbol(missing), nullptr);
  EXPECT_NE(library.Error().find("KormNoSuchSymbol"), std::string::npos) << library.Error();
}

TEST(Process, ExecutableDirectoryHoldsTheRunningProgram) {
  // The directory is absolute, has no trailing slash, and holds the test_platform binary;
  // PathBesideExecutable joins a name onto it with "/".
  const std::string dir = platform::ExecutableDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_NE(dir.back(), '/');
  EXPECT_TRUE(std::filesystem::path(dir).is_absolute());
  EXPECT_TRUE(platform::FileExists(dir + "/test_platform"));
  EXPECT_EQ(platform::PathBesideExecutable("test_platform"), dir + "/test_platform");
}

// A regular file opened for writing is no terminal, and a null stream gives false as well.
TEST(Process, IsTerminalIsFalseForFilesAndNull) {
  TempFolder dir;
  std::FILE* file = std::fopen(dir.File("out.txt").c_str(), "w");
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(platform::IsTerminal(file));
  std::fclose(file);
  EXPECT_FALSE(platform::IsTerminal(nullptr));
}

}  // namespace

}  // namespace platform_test
