/*
 * Tests how engine::BuildResourceList orders archive paths and how engine::LoadResourceList hands
 * them to the engine. Disk scripts the file checks, CD drive letter and custom list through
 * ResourceSources callbacks, and records each path it was asked about. The expected order is the
 * fixed base archives, then at most one multi.rez, then the fixed patch archives, then the custom
 * archives, cut to 32 entries. multi.rez is taken from the working folder first, else from the CD.
 */
#include "engine/ResourceList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/engine/FakeEngine.h"

namespace engine_test {

namespace {

using Paths = std::vector<std::string>;

// Five base and ten patch archives make 15 fixed entries; multi.rez, when found, sits between the
// two groups.
const Paths kBase = {"korm.rez", "korm", "kormdll.rez", "korml.rez", "sounds.rez"};
const Paths kPatches = {"custom.rez", "kormp.rez",  "kormp1.rez", "kormp2.rez", "kormp3.rez",
                        "kormp4.rez", "kormp5.rez", "kormp6.rez", "kormp7.rez", "kormp8.rez"};

Paths Join(std::initializer_list<Paths> parts) {
  Paths out;
  for (const Paths& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Numbered("c", 3) gives c0.rez, c1.rez and c2.rez, so a kept prefix of custom archives can be
// rebuilt from its count alone.
Paths Numbered(const std::string& stem, int count) {
  Paths out;
  for (int i = 0; i < count; ++i) out.push_back(stem + std::to_string(i) + ".rez");
  return out;
}

// A scripted file system: the files that exist, the CD drive letter and the
// custom archive list; it remembers which paths were asked about.
struct Disk {
  std::set<std::string> files;
  // 0 means there is no CD drive; in that case no CD path is asked about.
  char cdDrive = 0;
  Paths custom;
  std::vector<std::string> asked;

  engine::ResourceSources Sources() {
    engine::ResourceSources s;
    // The lambdas capture this, so the returned sources must not outlive the Disk.
    s.fileExists = [this](const std::string& path) {
      asked.push_back(path);
      return files.count(path) != 0;
    };
    s.findCdDrive = [this] { return cdDrive; };
    s.customArchives = [this] { return custom; };
    return s;
  }
};

TEST(BuildResourceList, OrderAndMultiplayerArchiveLookup) {
  struct Case {
    const char* name;
    std::set<std::string> files;
    char cdDrive;
    Paths custom;
    Paths expected;
  } cases[] = {
      {"multi.rez in the working folder", {"multi.rez"}, 0, {}, Join({kBase, {"multi.rez"}, kPatches})},
      {"multi.rez nowhere, no CD drive", {}, 0, {}, Join({kBase, kPatches})},
      {"multi.rez on the CD", {"E:\\multi.rez"}, 'E', {}, Join({kBase, {"E:\\multi.rez"}, kPatches})},
      {"CD drive without multi.rez", {}, 'E', {}, Join({kBase, kPatches})},
      {"working folder wins over the CD",
       {"multi.rez", "E:\\multi.rez"},
       'E',
       {},
       Join({kBase, {"multi.rez"}, kPatches})},
      {"custom archives follow kormp8.rez in key order",
       {},
       0,
       {"extra/a.rez", "b.rez"},
       Join({kBase, kPatches, {"extra/a.rez", "b.rez"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Aggregate order is files, cdDrive, custom, asked, and asked starts empty for each case.
    Disk disk{c.files, c.cdDrive, c.custom, {}};
    EXPECT_EQ(engine::BuildResourceList(disk.Sources()), c.expected);
  }
}

TEST(BuildResourceList, FixedArchivesAreListedWithoutAskingTheDisk) {
  Disk disk;
  engine::BuildResourceList(disk.Sources());
  // Only the working-folder multi.rez is checked. The fixed archives need no check, and with no CD
  // drive no CD path is tried.
  EXPECT_EQ(disk.asked, Paths{"multi.rez"});
}

TEST(BuildResourceList, KeepsTheFirst32Entries) {
  // 15 fixed entries, or 16 with multi.rez, leave 17 or 16 of the 32 slots for customs. For
  // example, 20 customs without multi.rez keep c0 to c16.
  struct Case {
    const char* name;
    bool multi;
    int custom;
    size_t customKept;
  } cases[] = {
      {"20 custom with multi.rez", true, 20, 16},
      {"20 custom without multi.rez", false, 20, 17},
      {"exactly full", false, 17, 17},
      {"a hundred custom", true, 100, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Disk disk;
    if (c.multi) disk.files.insert("multi.rez");
    disk.custom = Numbered("c", c.custom);
    const Paths list = engine::BuildResourceList(disk.Sources());
    ASSERT_EQ(list.size(), c.customKept + (c.multi ? 16u : 15u));
    // The kept customs are the last customKept entries, and they must be the first ones in the
    // custom order.
    const Paths customTaken(list.end() - static_cast<std::ptrdiff_t>(c.customKept), list.end());
    EXPECT_EQ(customTaken, Numbered("c", static_cast<int>(c.customKept)));
  }
}

TEST(BuildResourceList, MissingSourcesAddNothing) {
  // Default sources behave as no file found, no drive and no customs, leaving only the 15 fixed
  // entries.
  EXPECT_EQ(engine::BuildResourceList(engine::ResourceSources{}), Join({kBase, kPatches}));
}

TEST(LoadResourceList, HandsTheListOverInOneCallAndReturnsTheVerdict) {
  engine_test::FakeEngine engine;
  const Paths list = Join({kBase, {"multi.rez"}, kPatches});
  EXPECT_NE(engine::LoadResourceList(&engine, list), 0);
  ASSERT_EQ(engine.Count(engine_test::Op::kLoadResourceArchives), 1);
  const engine_test::Call call = engine.Last(engine_test::Op::kLoadResourceArchives);
  EXPECT_EQ(call.paths, list);
  // The fake records the count it was given as a: 16 here, that is 15 fixed entries plus
  // multi.rez.
  EXPECT_EQ(call.a, 16);

  engine.SetResult(engine_test::Op::kLoadResourceArchives, 0);
  EXPECT_EQ(engine::LoadResourceList(&engine, list), 0);
}

// With no engine the call reports failure (0).
TEST(LoadResourceList, NoEngineGivesFailure) { EXPECT_EQ(engine::LoadResourceList(nullptr, kBase), 0); }

TEST(LoadResourceList, NeverPassesMoreThan32Paths) {
  engine_test::FakeEngine engine;
  const Paths list = Numbered("p", 40);
  engine::LoadResourceList(&engine, list);
  const engine_test::Call call = engine.Last(engine_test::Op::kLoadResourceArchives);
  // 40 paths are cut to 32, both in the count passed and in the paths themselves, which are the
  // first 32.
  EXPECT_EQ(call.a, 32);
  EXPECT_EQ(call.paths, Paths(list.begin(), list.begin() + 32));
}

}  // namespace

}  // namespace engine_test
