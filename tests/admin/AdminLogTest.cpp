#include "admin/AdminLog.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"

namespace admin {
namespace {

using testsupport::TempFolder;

TEST(AdminLog, LineHoldsLocalTimeKindAndTextOnOneLine) {
  const struct {
    LocalTime time;
    const char* kind;
    std::string text;
    const char* line;
  } cases[] = {
      {{2026, 12, 17, 7, 5, 4}, "hang", "no update pass for 60 s", "2026-12-17 07:05:04 - hang - no update pass for 60 s"},
      {{999, 1, 2, 23, 59, 60}, "hang", "", "0999-01-02 23:59:60 - hang - "},
      // A break in the text would start a false entry.
      {{2024, 3, 9, 0, 0, 0}, "hang", "first\r\nsecond\nthird", "2024-03-09 00:00:00 - hang - first  second third"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAdminLogLine(c.time, c.kind, c.text), c.line);
}

TEST(AdminLog, AppendsWholeCrLfLinesAndCreatesTheFile) {
  TempFolder dir;
  const std::string path = dir.File(std::string(kAdminLogFileName));
  ASSERT_TRUE(AppendAdminLogLine(path, "one"));
  ASSERT_TRUE(AppendAdminLogLine(path, "two"));
  EXPECT_EQ(TempFolder::ReadBytes(path), "one\r\ntwo\r\n");
  EXPECT_FALSE(AppendAdminLogLine(dir.File("missing/ADMINLOG.txt"), "x"));
}

}  // namespace
}  // namespace admin
