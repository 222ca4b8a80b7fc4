// Shell messages, connection capture, the IP log and the ban list as they
// reach the console window through the engine's callback handler. The
// handlers' own rules are tested on the server state itself (tests/admin).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/UiHarness.h"

namespace ui_test {

namespace {

using engine_test::Op;
using ui_test::Harness;
using ui_test::ShellMsg;

using admin_test::ConnectLine;
using admin_test::Info;
using admin_test::NewClientLine;

void SetLocalTime(Harness& h) {
  platform::LocalTime t;
  t.year = 2024;
  t.month = 3;
  t.day = 9;
  t.hour = 7;
  t.minute = 5;
  t.second = 1;
  h.wall.SetLocal(t);
}

// One client's arrival as the engine reports it, up to its first record.
void Join(Harness& h, int id, const std::string& address, const std::string& name) {
  h.EngineLine(ConnectLine(address));
  h.EngineLine(NewClientLine(std::to_string(id)));
  h.Shell(ShellMsg(0, std::to_string(id)));
  h.Shell(Info(id, name));
}

struct JoinCase {
  const char* name;
  std::string address;
  int32_t dropResult;  // what the engine answers to the kick
  bool logUnwritable;  // IPLOG.txt is a folder
  bool kickExpected;
  std::string logExpected;
};

std::vector<JoinCase> JoinCases() {
  const std::string head = "\r\n*07:05:01 - 09.03.2024* - ";
  return {
      {"not banned", "10.0.0.70:2000", 1, false, false, head + "10.0.0.70 - Hunter"},
      {"banned", "10.0.0.7:2000", 1, false, true, head + "10.0.0.7 - Hunter - Autokicked - IP BANNED"},
      {"banned, kick refused", "10.0.0.7:2000", 0, false, true, head + "10.0.0.7 - Hunter"},
      {"banned, log unwritable", "10.0.0.7:2000", 1, true, true, ""},
      {"not banned, log unwritable", "10.0.0.70:2000", 1, true, false, ""},
  };
}

// The ban list is read when the window is made; the kick goes to the engine,
// the entry to the IP log, the log's trouble to the console.
TEST(PlayersJoin, EachJoinIsCountedLoggedAndCheckedAgainstTheBanList) {
  for (const JoinCase& c : JoinCases()) {
    SCOPED_TRACE(c.name);
    Harness h({"kormserv", "-config", "Test"},
              [](platform::MemoryFileSystem& files) { files.Put("IPBANLIST.txt", "10.0.0.7\r\n"); });
    ASSERT_TRUE(h.Start());
    SetLocalTime(h);
    if (c.logUnwritable) h.files.CreateFolder("IPLOG.txt");
    h.engine.SetResult(Op::kDropClient, c.dropResult);

    Join(h, 3, c.address, "Hunter");
    Join(h, 3, c.address, "Hunter");  // the same client again: logged and checked once more
    EXPECT_EQ(h.session->TotalPlayers(), 2) << "counted at once";
    EXPECT_EQ(h.engine.Count(Op::kDropClient), c.kickExpected ? 2 : 0);
    if (c.kickExpected) {
      EXPECT_EQ(h.engine.Last(Op::kDropClient).a, 3);
    }
    if (!c.logUnwritable) {
      EXPECT_EQ(h.files.Bytes("IPLOG.txt"), c.logExpected + c.logExpected);
    }
    const std::vector<std::string> lines = h.session->PendingLinesSnapshot();
    const auto told = std::count(lines.begin(), lines.end(), std::string(admin::kIpLogFailedLine));
    EXPECT_EQ(told, c.logUnwritable ? 1 : 0);
  }
}

TEST(PlayersJoin, ShellMessagesAndEngineLinesReachTheState) {
  Harness h;
  ASSERT_TRUE(h.Start());
  SetLocalTime(h);
  h.Shell(ShellMsg(4, "2"));
  EXPECT_EQ(h.session->CurrentLevel(), 2);
  h.EngineLine(ConnectLine("10.0.0.7:2000"));
  h.EngineLine("IP: Received query from 10.0.0.8\n");
  h.EngineLine(NewClientLine("3"));
  const admin::ConnectionSlot slot = h.session->Slot(3);
  EXPECT_EQ(slot.Address(), "10.0.0.7");
  EXPECT_EQ(slot.connectTime.hour, 7);
  const std::vector<std::string> lines = h.session->PendingLinesSnapshot();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), NewClientLine("3")) << "the query line is neither shown nor captured";
  EXPECT_EQ(lines.size(), 1u);
  h.Shell(ShellMsg(3));
  EXPECT_TRUE(h.session->LevelChangingUnlocked());
}

TEST(PlayersStop, StopEmptiesTheTableButKeepsSlotsAndTotal) {
  Harness h;
  ASSERT_TRUE(h.Start());
  h.EngineLine(ConnectLine("10.0.0.7:2000"));
  h.EngineLine(NewClientLine("3"));
  h.Shell(ShellMsg(0, "3"));
  h.dlg->StopServer();
  EXPECT_TRUE(h.session->PlayersSnapshot().empty());
  EXPECT_TRUE(h.session->PendingLinesSnapshot().empty());
  EXPECT_EQ(h.session->Slot(3).Address(), "10.0.0.7");
  EXPECT_EQ(h.session->TotalPlayers(), 1);
}

}  // namespace

}  // namespace ui_test
