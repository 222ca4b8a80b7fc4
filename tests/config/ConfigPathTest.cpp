#include "config/ConfigPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "platform/os/MemoryFileSystem.h"
#include "tests/support/TempFolder.h"

namespace config_test {

namespace {

TEST(ResolveConfigPath, CompletesFolderAndExtensionByWindowsRules) {
  const struct {
    std::string name, path;
  } cases[] = {
      {"Evening", "ServerData\\Evening.txt"},
      {"Evening.cfg", "ServerData\\Evening.cfg"},
      {"D:\\Configs\\Evening", "D:\\Configs\\Evening.txt"},
      {"Configs/Evening", "Configs/Evening.txt"},
      {"/abs/dir/Evening.txt", "/abs/dir/Evening.txt"},
      {"my.dir\\Evening", "my.dir\\Evening.txt"},  // a dot in the folder is no extension
      {"a.b.c", "ServerData\\a.b.c"},              // the last dot starts the extension
      {"Evening.", "ServerData\\Evening."},        // a lone dot is an extension
      {"C:Evening", "C:ServerData\\Evening.txt"},  // drive without a folder
      {"ServerData\\", "ServerData\\.txt"},
      {"1:x", "ServerData\\1:x.txt"},  // only a letter makes a drive
  };
  for (const auto& c : cases) {
    std::string name = c.name;
    EXPECT_TRUE(config::ResolveConfigPath(name)) << c.name;
    EXPECT_EQ(name, c.path) << c.name;
  }
}

// A longer path is refused, not cut: a cut path could name another file.
TEST(ResolveConfigPath, RefusesPathsLongerThan259Characters) {
  std::string fits(259 - 15, 'x');  // + "ServerData\" (11) + ".txt" (4) = 259
  EXPECT_TRUE(config::ResolveConfigPath(fits));
  EXPECT_EQ(fits.size(), 259u);

  const std::string longName(259 - 14, 'x');
  std::string tooLong = longName;
  EXPECT_FALSE(config::ResolveConfigPath(tooLong));
  EXPECT_EQ(tooLong, longName);

  std::string longAsGiven = "D:\\" + std::string(300, 'y') + ".txt";
  EXPECT_FALSE(config::ResolveConfigPath(longAsGiven));
}

}  // namespace

namespace {

class LocateConfigFileTest : public ::testing::Test {};

TEST_F(LocateConfigFileTest, FindsTheFileThatIsThereWhateverItsDotsAndCase) {
  const struct {
    std::vector<std::string> entries;  // files; a trailing '/' makes a folder
    std::string name;
    std::string path;
  } cases[] = {
      {{"ServerData/Evening.txt"}, "Evening", "ServerData\\Evening.txt"},
      {{"ServerData/DM 1.5.txt"}, "DM 1.5", "ServerData\\DM 1.5.txt"},
      {{"ServerData/a.b.c.txt"}, "a.b.c", "ServerData\\a.b.c.txt"},
      {{"ServerData/DM 1.5", "ServerData/DM 1.5.txt"}, "DM 1.5", "ServerData\\DM 1.5"},  // the name's own file first
      {{"ServerData/DM 1.5/", "ServerData/DM 1.5.txt"}, "DM 1.5", "ServerData\\DM 1.5.txt"},  // a folder is no file
      {{"ServerData/Hunt.TXT"}, "Hunt", "ServerData\\Hunt.TXT"},
      {{"ServerData/dm 1.5.TXT"}, "DM 1.5", "ServerData\\dm 1.5.TXT"},
      {{"ServerData/Hunt.TXT", "ServerData/Hunt.txt"}, "Hunt", "ServerData\\Hunt.txt"},  // exact spelling first
      {{"ServerData/hunt.txt", "ServerData/Hunt.TXT"}, "HUNT", "ServerData\\Hunt.TXT"},  // else the first by bytes
      {{"ServerData/Evening.cfg"}, "evening.CFG", "ServerData\\Evening.cfg"},
      {{"serverdata/Evening.txt"}, "Evening", "serverdata\\Evening.txt"},
      {{"Configs/Evening.txt"}, "configs/EVENING", "Configs/Evening.txt"},
      {{"Configs/Sub/x.txt"}, "CONFIGS\\sub\\X", "Configs\\Sub\\x.txt"},
      {{"ServerData/Evening.txt/"}, "Evening", "ServerData\\Evening.txt"},  // only a folder: looked for, not found
      {{}, "Missing", "ServerData\\Missing.txt"},                           // not found: the completed name
      {{}, "DM 1.5", "ServerData\\DM 1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MemoryFileSystem files;
    for (const std::string& entry : c.entries) {
      if (entry.ends_with('/')) {
        files.CreateFolder(entry);
      } else {
        files.Put(entry, "[Settings]\n");
      }
    }
    std::string path = "unchanged";
    ASSERT_TRUE(config::LocateConfigFile(c.name, path, files));
    EXPECT_EQ(path, c.path);
  }
}

// On the disk itself, through the default file system: an absolute path is
// matched part by part from the root of the disk.
TEST_F(LocateConfigFileTest, AbsolutePathsMatchTheirPartsToo) {
  support_test::TempFolder dir;
  dir.Write("Abs/Evening.txt", "");
  const std::string base = dir.File() + "/";
  std::string path;
  ASSERT_TRUE(config::LocateConfigFile(base + "abs/EVENING", path));
  EXPECT_EQ(path, base + "Abs/Evening.txt");
}

TEST_F(LocateConfigFileTest, RefusesTooLongNamesLikeTheCompletion) {
  std::string path = "unchanged";
  EXPECT_FALSE(config::LocateConfigFile(std::string(300, 'x'), path));
  EXPECT_EQ(path, "unchanged");
}

}  // namespace

}  // namespace config_test
