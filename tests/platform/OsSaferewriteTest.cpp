/*
 * Checks ReplaceFileContent and ReadFileContent on a real folder. Every content must come back
 * byte for byte, and no file named with kRewriteSuffix may remain after a success. When the
 * temporary name is taken or the parent is a plain file, the call returns a message starting with
 * the path and ": cannot create ", and the old content stays.
 */
#include "platform/os/SafeRewrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace platform_test {
using namespace platform;
namespace {

using TempDir = support_test::TempFolder;

TEST(SafeRewrite, ReplacesTheContentExactly) {
  TempDir dir;
  const std::string path = dir.File("IPBANLIST.txt");
  // The contents cover an embedded NUL (hence the explicit length 7), an empty file, 300002 bytes
  // and a missing final line end; each one replaces the one before.
  const std::string contents[] = {"first\r\n", std::string("a\0b\r\rc\n", 7), "", std::string(300000, 'x') + "\r\n",
                                  "last, no line end"};
  for (const std::string& bytes : contents) {
    ASSERT_EQ(ReplaceFileContent(path, bytes), "");
    EXPECT_EQ(dir.Read("IPBANLIST.txt"), bytes);
    EXPECT_EQ(ReadFileContent(path), bytes);
    EXPECT_FALSE(std::filesystem::exists(path + std::string(kRewriteSuffix)));
  }
  // The Windows way of writing the path names the same file.
  std::filesystem::create_directory(dir.Path() / "sub");
  // A backslash-separated path into an existing subfolder writes the same file as the slash path.
  ASSERT_EQ(ReplaceFileContent(dir.File() + "\\sub\\list.txt", "in a folder\r\n"), "");
  EXPECT_EQ(dir.Read("sub/list.txt"), "in a folder\r\n");
}

TEST(SafeRewrite, AFailureSaysWhyAndLeavesTheOldFile) {
  TempDir dir;
  // The new file's name is taken by a folder.
  const std::string path = dir.File("IPBANLIST.txt");
  ASSERT_EQ(ReplaceFileContent(path, "old\r\n"), "");
  // A folder sitting on the temporary name makes creating it fail.
  std::filesystem::create_directory(path + std::string(kRewriteSuffix));
  const std::string failure = ReplaceFileContent(path, "new\r\n");
  // ": cannot create " is 16 characters, so the prefix compared is the path plus those 16.
  EXPECT_EQ(failure.substr(0, path.size() + 16), path + ": cannot create ") << failure;
  EXPECT_EQ(dir.Read("IPBANLIST.txt"), "old\r\n");

  // The folder is a regular file: nothing can be written under it.
  dir.Write("plain", "a file\r\n");
  // The parent is a regular file, so nothing can be created under it.
  const std::string inside = dir.File("plain") + "/IPBANLIST.txt";
  const std::string refused = ReplaceFileContent(inside, "new\r\n");
  EXPECT_EQ(refused.substr(0, inside.size() + 16), inside + ": cannot create ") << refused;
  EXPECT_EQ(dir.Read("plain"), "a file\r\n");
  // Nothing was written there, so reading gives nullopt.
  EXPECT_EQ(ReadFileContent(inside), std::nullopt);
}

}  // namespace
}  // namespace platform_test
