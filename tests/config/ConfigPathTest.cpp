#include "config/ConfigPath.h"

#include <gtest/gtest.h>

#include <string>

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
      {"1:x", "ServerData\\1:x.txt"},             // only a letter makes a drive
  };
  for (const auto& c : cases) {
    std::string name = c.name;
    EXPECT_TRUE(ResolveConfigPath(name)) << c.name;
    EXPECT_EQ(name, c.path) << c.name;
  }
}

// A longer path is refused, not cut: a cut path could name another file.
TEST(ResolveConfigPath, RefusesPathsLongerThan259Characters) {
  std::string fits(259 - 15, 'x');  // + "ServerData\" (11) + ".txt" (4) = 259
  EXPECT_TRUE(ResolveConfigPath(fits));
  EXPECT_EQ(fits.size(), 259u);

  const std::string longName(259 - 14, 'x');
  std::string tooLong = longName;
  EXPECT_FALSE(ResolveConfigPath(tooLong));
  EXPECT_EQ(tooLong, longName);

  std::string longAsGiven = "D:\\" + std::string(300, 'y') + ".txt";
  EXPECT_FALSE(ResolveConfigPath(longAsGiven));
}

}  // namespace
