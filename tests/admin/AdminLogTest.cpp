#include "admin/bans/AdminLog.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"

namespace admin {
namespace {

using admin_test::TempFolder;

constexpr LocalTime kTime{2026, 12, 17, 9, 5, 7};

TEST(AdminLog, OneLinePerAction) {
  const struct {
    AdminAction action;
    const char* who;
    AdminTarget target;
    const char* detail;
    const char* line;
  } cases[] = {
      {AdminAction::kKick, "window", {3, "Bob", "10.0.0.7"}, "",
       "\n*09:05:07 - 17.12.2026* - kick - by window - client 3 \"Bob\" 10.0.0.7"},
      {AdminAction::kBan, "headless input", {3, "Bob", "10.0.0.7"}, "30m: griefing",
       "\n*09:05:07 - 17.12.2026* - ban - by headless input - client 3 \"Bob\" 10.0.0.7 - 30m: griefing"},
      {AdminAction::kBan, "window", {std::nullopt, "", "10.0.0.5-10.0.0.9"}, "for ever",
       "\n*09:05:07 - 17.12.2026* - ban - by window - 10.0.0.5-10.0.0.9 - for ever"},
      {AdminAction::kUnban, "remote 10.1.1.1", {std::nullopt, "", "10.0.0.7"}, "#4",
       "\n*09:05:07 - 17.12.2026* - unban - by remote 10.1.1.1 - 10.0.0.7 - #4"},
      {AdminAction::kExpiry, "server", {std::nullopt, "", "10.0.0.7"}, "flood",
       "\n*09:05:07 - 17.12.2026* - expiry - by server - 10.0.0.7 - flood"},
      {AdminAction::kReload, "window", {}, "12 entries", "\n*09:05:07 - 17.12.2026* - reload - by window - - - 12 entries"},
      {AdminAction::kShellBan, "shell", {5, "J\xf6rg\x1b[2J", ""}, "",
       "\n*09:05:07 - 17.12.2026* - shell ban - by shell - client 5 \"J\xf6rg [2J\""},
      {AdminAction::kBan, "window", {2, "x", "1.2.3.4"}, "line\r\nbreak",
       "\n*09:05:07 - 17.12.2026* - ban - by window - client 2 \"x\" 1.2.3.4 - line  break"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAdminLogLine(kTime, c.action, c.who, c.target, c.detail), c.line);
  }
}

TEST(AdminLog, AppendsLinesWithCrLf) {
  TempFolder dir;
  const std::string path = dir.File(std::string(kAdminLogFileName));
  ASSERT_TRUE(AppendAdminLogLine(path, FormatAdminLogLine(kTime, AdminAction::kKick, "window", {1, "A", ""}, "")));
  ASSERT_TRUE(AppendAdminLogLine(path, "\n*09:05:08 - 17.12.2026* - hang - another writer's line"));
  EXPECT_EQ(TempFolder::Read(path),
            "\r\n*09:05:07 - 17.12.2026* - kick - by window - client 1 \"A\""
            "\r\n*09:05:08 - 17.12.2026* - hang - another writer's line");
  EXPECT_FALSE(AppendAdminLogLine(dir.File("missing/ADMINLOG.txt"), "\nx"));
}

}  // namespace
}  // namespace admin
