#include "admin/BanCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/MemoryFileSystem.h"

namespace admin_test {
using namespace admin;
namespace {

// Each line as loading reads it (its CR LF already one LF): what the check
// says about it, or nothing.
TEST(BanCheck, NamesLinesThatBanNothingOrLessThanTheySeem) {
  const struct {
    std::string line;
    std::string problem;  // expected start of the warning; "" for none
  } cases[] = {
      {"1.2.3.4\n", ""},
      {"  10.0.0.1 \n", ""},
      {"10.0.0.5-10.0.0.9\n", ""},
      {"0.0.0.0-255.255.255.255\n", ""},
      {"* Bob - BannedFromTessel'sMod\n", ""},
      {"\n", ""},
      {"   \n", ""},
      {"127.0.0.300\n", "\"127.0.0.300\" has 300, outside 0 to 255; it bans nothing"},
      {"-1.2.3.4\n", "\"-1.2.3.4\" is not an address"},  // the dash makes it a range with no high end
      {"10.0.0.0/8\n", "\"10.0.0.0/8\" is read as 10.0.0.0 alone"},
      {"1.2.3.4 # office\n", "\"1.2.3.4 # office\" is read as 1.2.3.4 alone"},
      {"10.0.0.9-10.0.0.5\n", "\"10.0.0.9-10.0.0.5\" is reversed: its part 4 runs from 9 down to 5; it bans nothing"},
      {"10.0.300.1-10.0.400.1\n", "\"10.0.300.1-10.0.400.1\" starts its part 3 at 300, outside 0 to 255"},
      {"10.0.0.1-10.0.0.9x\n", "\"10.0.0.1-10.0.0.9x\" is read as the range 10.0.0.1-10.0.0.9"},
      {"example.com\n", "\"example.com\" is not an address"},
      {"abc\n", "\"abc\" is not an address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string problem = BanLineProblem(c.line);
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << problem;
    }
  }
}

TEST(BanCheck, CountsLinesOfTheFile) {
  platform::MemoryFileSystem files;
  const std::string path =
      files.Put("IPBANLIST.txt", "\r\n* Ann - BannedFromTessel'sMod\r\n1.2.3.4\r\n" + std::string(600, '9') +
                                     "\r\n10.0.0.0/8\r\n5.6.7.8\r\n1.1.1.300");
  const std::vector<config::FileWarning> warnings = CheckBanList(files, path);
  ASSERT_EQ(warnings.size(), 3u);
  // A line longer than a read piece is one line, warned about once.
  EXPECT_EQ(warnings[0].line, 4);
  EXPECT_EQ(warnings[1].line, 5);
  EXPECT_EQ(warnings[2].line, 7);  // the last line needs no line end
  EXPECT_EQ(warnings[1].Format().substr(0, path.size() + 13), path + ":5: warning: ");
  EXPECT_TRUE(CheckBanList(files, "missing.txt").empty());
}

}  // namespace
}  // namespace admin_test
