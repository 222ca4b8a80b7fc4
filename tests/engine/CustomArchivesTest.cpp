// Reading "customrez.txt" from real files in a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ResourceList.h"

namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

class CustomArchivesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("korm_custom_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& bytes) {
    const fs::path path = dir_ / "customrez.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path dir_;
};

TEST_F(CustomArchivesFile, ReadsKeysInOrderUntilOneIsMissingOrNotAString) {
  struct Case {
    const char* name;
    std::string text;
    Paths expected;
  } cases[] = {
      {"two keys", "[Rez]\nRez0 = \"first.rez\"\nRez1 = \"second.rez\"\n", {"first.rez", "second.rez"}},
      {"written out of order", "[Rez]\nRez1 = \"b.rez\"\nRez0 = \"a.rez\"\n", {"a.rez", "b.rez"}},
      {"gap ends the list", "[Rez]\nRez0 = \"a.rez\"\nRez2 = \"c.rez\"\n", {"a.rez"}},
      {"number ends the list", "[Rez]\nRez0 = \"a.rez\"\nRez1 = 5\nRez2 = \"c.rez\"\n", {"a.rez"}},
      {"CR LF lines", "[Rez]\r\nRez0 = \"a.rez\"\r\nRez1 = \"b.rez\"\r\n", {"a.rez", "b.rez"}},
      {"path with backslashes", "[Rez]\nRez0 = \"mods\\extra.rez\"\n", {"mods\\extra.rez"}},
      {"no Rez tag", "[Other]\nRez0 = \"a.rez\"\n", {}},
      {"starts at Rez1", "[Rez]\nRez1 = \"a.rez\"\n", {}},
      {"malformed file adds nothing", "[Rez]\nRez0 = \"a.rez\"\n\"stray\"\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::ReadCustomArchives(Write(c.text)), c.expected);
  }
}

TEST_F(CustomArchivesFile, ManyKeysHaveNoUpperBound) {
  std::string text = "[Rez]\n";
  Paths expected;
  for (int i = 0; i < 40; ++i) {
    text += "Rez" + std::to_string(i) + " = \"r" + std::to_string(i) + ".rez\"\n";
    expected.push_back("r" + std::to_string(i) + ".rez");
  }
  EXPECT_EQ(engine::ReadCustomArchives(Write(text)), expected);
}

TEST_F(CustomArchivesFile, MissingFileAddsNothing) {
  EXPECT_TRUE(engine::ReadCustomArchives((dir_ / "customrez.txt").string()).empty());
}

TEST_F(CustomArchivesFile, SystemSourcesUseTheWorkingFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  Write("[Rez]\nRez0 = \"mine.rez\"\nRez1 = \"yours.rez\"\n");
  std::ofstream(dir_ / "multi.rez") << "x";
  const Paths list = engine::BuildResourceList(engine::SystemResourceSources());
  fs::current_path(previous);

  ASSERT_EQ(list.size(), 18u);
  EXPECT_EQ(list[5], "multi.rez");
  EXPECT_EQ(list[15], "kormp8.rez");
  EXPECT_EQ(list[16], "mine.rez");
  EXPECT_EQ(list[17], "yours.rez");
}

}  // namespace
