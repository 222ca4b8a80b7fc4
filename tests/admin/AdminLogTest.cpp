/*
 * Checks how the admin log formats and appends lines. FormatAdminLogLine and FormatAdminActionLine
 * must each produce exactly one line: zero-padded local time, a kind word, then text, joined by "
 * - ". CR and LF become spaces, and control bytes in a client's name are replaced the same way.
 * AppendAdminLogLine must add each line with CR LF, creating the file if needed, and must fail
 * when the folder does not exist.
 */
#include "admin/AdminLog.h"

#include <gtest/gtest.h>

#include <string>

#include "admin/bans/AdminAction.h"
#include "tests/support/TempFolder.h"

namespace admin_test {
using namespace admin;
namespace {

using support_test::TempFolder;

constexpr LocalTime kTime{2026, 12, 17, 9, 5, 7};

// The time is printed as given, with each field zero-padded and no range check: a three-digit year
// gets a leading zero and second 60 passes through. An empty text still leaves the final
// separator.
TEST(AdminLog, LineHoldsLocalTimeKindAndTextOnOneLine) {
  const struct {
    LocalTime time;
    const char* kind;
    std::string text;
    const char* line;
  } cases[] = {
      {{2026, 12, 17, 7, 5, 4},
       "hang",
       "no update pass for 60 s",
       "2026-12-17 07:05:04 - hang - no update pass for 60 s"},
      {{999, 1, 2, 23, 59, 60}, "hang", "", "0999-01-02 23:59:60 - hang - "},
      // A break in the text would start a false entry.
      {{2024, 3, 9, 0, 0, 0}, "hang", "first\r\nsecond\nthird", "2024-03-09 00:00:00 - hang - first  second third"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAdminLogLine(c.time, c.kind, c.text), c.line);
}

// An action line has the time, the action word, "by" and the actor, then the target. A target with
// a client id shows the id, the quoted name and the address if there is one; a target without an
// id shows only the address; an empty target is a lone dash. The detail follows after another dash
// only when it is not empty.
TEST(AdminLog, OneLinePerAction) {
  const struct {
    AdminAction action;
    const char* who;
    AdminTarget target;
    const char* detail;
    const char* line;
  } cases[] = {
      {AdminAction::kKick,
       "window",
       {3, "Bob", "10.0.0.7"},
       "",
       "2026-12-17 09:05:07 - kick - by window - client 3 \"Bob\" 10.0.0.7"},
      {AdminAction::kBan,
       "headless input",
       {3, "Bob", "10.0.0.7"},
       "30m: griefing",
       "2026-12-17 09:05:07 - ban - by headless input - client 3 \"Bob\" 10.0.0.7 - 30m: griefing"},
      {AdminAction::kBan,
       "window",
       {std::nullopt, "", "10.0.0.5-10.0.0.9"},
       "for ever",
       "2026-12-17 09:05:07 - ban - by window - 10.0.0.5-10.0.0.9 - for ever"},
      {AdminAction::kUnban,
       "remote 10.1.1.1",
       {std::nullopt, "", "10.0.0.7"},
       "#4",
       "2026-12-17 09:05:07 - unban - by remote 10.1.1.1 - 10.0.0.7 - #4"},
      {AdminAction::kExpiry,
       "server",
       {std::nullopt, "", "10.0.0.7"},
       "flood",
       "2026-12-17 09:05:07 - expiry - by server - 10.0.0.7 - flood"},
      {AdminAction::kReload, "window", {}, "12 entries", "2026-12-17 09:05:07 - reload - by window - - - 12 entries"},
      // A name's control bytes cannot drive whoever reads the log.
      {AdminAction::kShellBan,
       "shell",
       {5, "J\xf6rg\x1b[2J", ""},
       "",
       "2026-12-17 09:05:07 - shell ban - by shell - client 5 \"J\xf6rg [2J\""},
      {AdminAction::kBan,
       "window",
       {2, "x", "1.2.3.4"},
       "line\r\nbreak",
       "2026-12-17 09:05:07 - ban - by window - client 2 \"x\" 1.2.3.4 - line  break"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAdminActionLine(kTime, c.action, c.who, c.target, c.detail), c.line);
  }
}

// The second append takes raw text, so the exact bytes show that AppendAdminLogLine adds CR LF
// itself and keeps earlier lines. A missing folder is not created: the append just returns false.
TEST(AdminLog, AppendsWholeCrLfLinesAndCreatesTheFile) {
  TempFolder dir;
  const std::string path = dir.File(std::string(kAdminLogFileName));
  ASSERT_TRUE(AppendAdminLogLine(path, FormatAdminActionLine(kTime, AdminAction::kKick, "window", {1, "A", ""}, "")));
  ASSERT_TRUE(AppendAdminLogLine(path, "two"));
  EXPECT_EQ(TempFolder::ReadBytes(path), "2026-12-17 09:05:07 - kick - by window - client 1 \"A\"\r\ntwo\r\n");
  EXPECT_FALSE(AppendAdminLogLine(dir.File("missing/ADMINLOG.txt"), "x"));
}

}  // namespace
}  // namespace admin_test
