// Reading "customrez.txt" through the file system seam, from files held in
// memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ResourceList.h"
#include "platform/os/MemoryFileSystem.h"

namespace engine_test {

namespace {

using Paths = std::vector<std::string>;

// Each test gets a fresh in-memory file system. Write stores the text as customrez.txt and returns
// the path that Put gives back, and the tests hand that path to the reader.
class CustomArchivesFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) { return files_.Put("customrez.txt", bytes); }

  platform::MemoryFileSystem files_;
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
    // Keys are looked up by number (Rez0, Rez1, …), not by their order in the file, so "b" before
    // "a" still gives a, b. A gap, a numeric value or a missing [Rez] tag ends the list. A
    // malformed file gives nothing, not even the keys before the fault.
    EXPECT_EQ(engine::ReadCustomArchives(files_, Write(c.text)), c.expected);
  }
}

TEST_F(CustomArchivesFile, ManyKeysHaveNoUpperBound) {
  std::string text = "[Rez]\n";
  Paths expected;
  // 40 keys, Rez0 to Rez39, check that no fixed cap cuts the list.
  for (int i = 0; i < 40; ++i) {
    text += "Rez" + std::to_string(i) + " = \"r" + std::to_string(i) + ".rez\"\n";
    expected.push_back("r" + std::to_string(i) + ".rez");
  }
  EXPECT_EQ(engine::ReadCustomArchives(files_, Write(text)), expected);
}

TEST_F(CustomArchivesFile, MissingFileAddsNothing) {
  // Nothing was put, so the file is missing.
  EXPECT_TRUE(engine::ReadCustomArchives(files_, "customrez.txt").empty());
}

TEST_F(CustomArchivesFile, SystemSourcesLookInTheirFileSystem) {
  Write("[Rez]\nRez0 = \"mine.rez\"\nRez1 = \"yours.rez\"\n");
  files_.Put("multi.rez", "x");
  const Paths list = engine::BuildResourceList(engine::SystemResourceSources(files_));

  // 18 entries. multi.rez sits at index 5 because it exists in this file system. kormp8.rez is at
  // 15, and the customrez.txt paths follow at 16 and 17 in key order.
  ASSERT_EQ(list.size(), 18u);
  EXPECT_EQ(list[5], "multi.rez");
  EXPECT_EQ(list[15], "kormp8.rez");
  EXPECT_EQ(list[16], "mine.rez");
  EXPECT_EQ(list[17], "yours.rez");
}

}  // namespace

}  // namespace engine_test
