#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/FileSearch.h"
#include "platform/os/FileSystem.h"
#include "platform/os/NoCase.h"
#include "platform/os/TextFile.h"
#include "tests/support/TempFolder.h"

namespace platform_test {

namespace {

using support_test::TempFolder;

std::vector<std::string> Names(const std::vector<platform::FoundFile>& found) {
  std::vector<std::string> names;
  for (const auto& f : found) names.push_back(f.name);
  return names;
}

// A configuration folder as the game's menus leave it, with the usual noise.
class ServerDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("ServerData/Beta.txt", "b");
    dir_.Write("ServerData/alpha.txt", "a");
    dir_.Write("ServerData/LOUD.TXT", "c");
    dir_.Write("ServerData/notes.txt.bak", "x");
    dir_.Write("ServerData/readme", "x");
    dir_.Write("ServerData/two.dots.txt", "x");
    dir_.Write("ServerData/x.txt/inner.txt", "a folder named like a file");
  }
  TempFolder dir_;
};

TEST_F(ServerDataFolder, RelativeBackslashPatternFindsTxtFilesWithoutRegardToCase) {
  const auto found = platform::FindFiles(dir_.Files(), "ServerData\\*.txt");
  EXPECT_EQ(Names(found), (std::vector<std::string>{"alpha.txt", "Beta.txt", "LOUD.TXT", "two.dots.txt", "x.txt"}));

  // Titles drop only the last extension; the folder is flagged so the
  // caller can skip it.
  for (const auto& f : found) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.isDirectory, f.name == "x.txt");
  }
  EXPECT_EQ(found[0].title, "alpha");
  EXPECT_EQ(found[2].title, "LOUD");
  EXPECT_EQ(found[3].title, "two.dots");
}

TEST_F(ServerDataFolder, PatternsTable) {
  struct Case {
    std::string pattern;  // relative to the temp folder
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"ServerData/*.txt", {"alpha.txt", "Beta.txt", "LOUD.TXT", "two.dots.txt", "x.txt"}},
      {"ServerData\\?eta.TXT", {"Beta.txt"}},
      {"ServerData\\BETA.txt", {"Beta.txt"}},
      {"ServerData\\*.*", {"alpha.txt", "Beta.txt", "LOUD.TXT", "notes.txt.bak", "readme", "two.dots.txt", "x.txt"}},
      {"ServerData\\*.bak", {"notes.txt.bak"}},
      {"ServerData\\*", {"alpha.txt", "Beta.txt", "LOUD.TXT", "notes.txt.bak", "readme", "two.dots.txt", "x.txt"}},
      {"ServerData\\x.txt\\*.txt", {"inner.txt"}},
      {"ServerData\\*.ini", {}},
      {"Missing\\*.txt", {}},
      {"ServerData\\", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(platform::FindFiles(dir_.Files(), c.pattern)), c.expected) << c.pattern;
  }
  // An absolute folder works the same way.
  EXPECT_EQ(Names(platform::FindFiles(dir_.File("ServerData") + "\\b*.txt")), (std::vector<std::string>{"Beta.txt"}));
}

TEST_F(ServerDataFolder, FileExistsForFilesAndFoldersButNotForMissingNames) {
  struct Case {
    std::string path;
    bool exists;
  };
  const std::vector<Case> cases = {
      {"ServerData\\alpha.txt", true},
      {"ServerData/alpha.txt", true},
      {"ServerData\\x.txt", true},  // a folder exists too
      {"ServerData", true},
      {"ServerData\\gamma.txt", false},
#ifdef _WIN32
      {"ServerData\\ALPHA.txt", true},  // the file system decides about case
#else
      {"ServerData\\ALPHA.txt", false},  // the file system decides about case
#endif
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FileExists(c.path.empty() ? "" : dir_.File() + "/" + c.path), c.exists) << c.path;
    // The disk seam rooted in the folder answers the same ("" names its root).
    if (!c.path.empty()) {
      EXPECT_EQ(dir_.Files().Exists(c.path), c.exists) << c.path;
    }
  }
}

// Windows file systems match names without regard to case by themselves:
// there a path is found as written (the FileExists table shows it).
#ifndef _WIN32
TEST_F(ServerDataFolder, FindFileNoCaseSpellsEachPartAsOnDisk) {
  dir_.Write("ServerData/Beta.TXT", "a second spelling");
  struct Case {
    std::string path;
    std::optional<std::string> found;
  };
  const std::vector<Case> cases = {
      {"ServerData\\alpha.txt", "ServerData\\alpha.txt"},
      {"serverdata\\ALPHA.txt", "ServerData\\alpha.txt"},  // separators kept as written
      {"SERVERDATA/loud.txt", "ServerData/LOUD.TXT"},
      {"ServerData\\Beta.TXT", "ServerData\\Beta.TXT"},  // an exact spelling first
      {"ServerData\\BETA.txt", "ServerData\\Beta.TXT"},  // else the first by bytes
      {"./ServerData/../ServerData/readme", "./ServerData/../ServerData/readme"},
      {"ServerData\\X.TXT\\Inner.txt", "ServerData\\x.txt\\inner.txt"},
      {"ServerData\\x.txt", std::nullopt},  // a folder is no file
      {"ServerData\\", std::nullopt},
      {"ServerData\\gamma.txt", std::nullopt},
      {"readme\\ServerData", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FindFileNoCase(dir_.Files(), c.path), c.found) << c.path;
  }
  const std::string absolute = dir_.File("ServerData") + "/LOUD.TXT";
  EXPECT_EQ(platform::FindFileNoCase(dir_.File("serverdata") + "/loud.txt"), absolute);
}
#endif

#ifndef _WIN32
TEST(Drives, NoDriveLetterIsARootAndThereIsNoCdDrive) {
  for (const char* root : {"A:\\", "D:\\", "z:\\", "C:", "C:/"}) {
    EXPECT_EQ(platform::GetDriveKind(root), platform::DriveKind::kNoRootDir) << root;
  }
  TempFolder dir;
  EXPECT_EQ(platform::GetDriveKind(dir.File()), platform::DriveKind::kFixed);
  EXPECT_EQ(platform::GetDriveKind(dir.File("absent")), platform::DriveKind::kNoRootDir);
  EXPECT_EQ(platform::FindCdDrive(), 0);
}
#endif

TEST(NoCase, ComparisonsTable) {
  struct Case {
    std::string a, b;
    int order;  // sign of CompareNoCase(a, b)
  };
  const std::vector<Case> cases = {
      {"", "", 0},         {"Abc", "aBC", 0},         {"alpha", "Beta", -1}, {"beta", "Alpha", 1},
      {"ab", "abc", -1},   {"abc", "AB", 1},          {"[", "a", -1},  // '[' sorts before letters once folded
      {"\xE9", "\xC9", 1}, {"-config", "-CONFIG", 0},
  };
  for (const Case& c : cases) {
    const int got = platform::CompareNoCase(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(platform::EqualsNoCase(c.a, c.b), c.order == 0) << c.a << " vs " << c.b;
  }
}

TEST(NoCase, PrefixTable) {
  struct Case {
    std::string text, prefix;
    size_t n;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"IP: Received query from 1.2.3.4", "IP: Received quer", 17, true},
      {"ip: received QUERY", "IP: Received quer", 17, true},
      {"IP: Received", "IP: Received quer", 17, false},  // text ends first
      {"ab", "abc", 3, false},
      {"ab", "ab", 3, true},  // both end together
      {"abX", "abY", 2, true},
      {"", "", 5, true},
      {"anything", "x", 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::StartsWithNoCase(c.text, c.prefix, c.n), c.expected) << c.text << " / " << c.prefix;
  }
  EXPECT_TRUE(platform::StartsWithNoCase("-Port", "-p"));
  EXPECT_FALSE(platform::StartsWithNoCase("-p", "-port"));
}

TEST(NoCase, WildcardTable) {
  struct Case {
    std::string pattern, name;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"*.txt", "a.txt", true},
      {"*.txt", "A.TXT", true},
      {"*.txt", ".txt", true},
      {"*.txt", "a.txt.bak", false},
      {"*.txt", "atxt", false},
      {"?.txt", "ab.txt", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"**", "", true},
      {"", "", true},
      {"", "a", false},
      {"*a", "bbbbbbbbbbbbbbbbbbbbbb", false},
      {"k?rm*.rez", "KORMP1.REZ", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::WildcardMatchNoCase(c.pattern, c.name), c.expected) << c.pattern << " ~ " << c.name;
  }
}

}  // namespace

namespace {

#ifndef _WIN32
// A log name taken by a FIFO nobody reads must not stall the appender (it
// runs inside the engine's callbacks); a regular file is appended to.
TEST(TextFileAppender, TakesRegularFilesAndRefusesAFifoWithoutWaiting) {
  TempFolder dir;
  const std::string fifo = (dir.Path() / "IPLOG.txt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The appender, and the seam the IP log is written through.
  const std::function<bool()> appends[] = {
      [&] {
        platform::TextFileAppender log;
        return log.Open(fifo);
      },
      [&] { return platform::AppendTextFile(dir.Files(), "IPLOG.txt", "x"); },
  };
  for (const auto& append : appends) {
    auto opened = std::async(std::launch::async, append);
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let the blocked open go so the test can end, then fail it.
      const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      (void)opened.get();
      if (reader >= 0) ::close(reader);
      FAIL() << "opening a FIFO for the log waited for a reader";
    }
    EXPECT_FALSE(opened.get());
  }

  const std::string file = (dir.Path() / "plain.txt").string();
  platform::TextFileAppender log;
  ASSERT_TRUE(log.Open(file));
  EXPECT_TRUE(log.Write("a\n"));
  EXPECT_TRUE(log.Close());
  ASSERT_TRUE(log.Open(file));
  EXPECT_TRUE(log.Write("b"));
  EXPECT_TRUE(log.Close());
  EXPECT_EQ(dir.Read("plain.txt"), "a\r\nb");
  ASSERT_TRUE(platform::AppendTextFile(dir.Files(), "plain.txt", "\nc"));
  EXPECT_EQ(dir.Read("plain.txt"), "a\r\nb\r\nc");
}
#endif

}  // namespace

}  // namespace platform_test
