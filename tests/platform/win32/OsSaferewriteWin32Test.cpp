// The rewrite on Windows against a file another program holds open without
// letting it be deleted or renamed (an editor, a virus scanner).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "platform/os/FileSystem.h"
#include "platform/os/SafeRewrite.h"

namespace platform_test {
using namespace platform;
namespace {

using TempDir = support_test::TempFolder;

TEST(SafeRewriteWin32, ALockedFileSaysWhyAndKeepsItsContent) {
  TempDir dir;
  const std::string path = dir.File("IPBANLIST.txt");
  ASSERT_EQ(ReplaceFileContent(path, "old\r\n"), "");
  HANDLE held =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string failure = ReplaceFileContent(path, "new\r\n");
  CloseHandle(held);
  EXPECT_EQ(failure.substr(0, path.size() + 14), path + ": cannot move ") << failure;
  EXPECT_EQ(ReadFileContent(path), "old\r\n");
  EXPECT_FALSE(FileExists(path + std::string(kRewriteSuffix)));
  // Once the other program lets go, the rewrite goes through.
  EXPECT_EQ(ReplaceFileContent(path, "new\r\n"), "");
  EXPECT_EQ(ReadFileContent(path), "new\r\n");
}

}  // namespace
}  // namespace platform_test
