// Shell messages, connection capture, the IP log and the ban list as the
// console window applies them.
#include <gtest/gtest.h>

#include "tests/ui/UiHarness.h"

namespace {

using fake::Op;
using uitest::Harness;
using uitest::ShellMsg;

std::string ConnectLine(const std::string& address) {
  std::string line = "IP: Received connection from";
  line.resize(31, ' ');
  return line + address + ", sending response\n";
}

std::string NewClientLine(const std::string& id) { return "New client, id " + id + " joined\n"; }

std::string Info(int id, const std::string& name) {
  return ShellMsg(2, std::to_string(id) + " " + name + "\n1 2 3 " + std::string{'\0', '\0'} + " -1");
}

class PlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Start());
    platform::LocalTime t;
    t.year = 2024;
    t.month = 3;
    t.day = 9;
    t.hour = 7;
    t.minute = 5;
    t.second = 1;
    h.wall.SetLocal(t);
  }
  void Connect(int id, const std::string& address) {
    h.EngineLine(ConnectLine(address));
    h.EngineLine(NewClientLine(std::to_string(id)));
    h.Shell(ShellMsg(0, std::to_string(id)));
  }
  Harness h;
};

TEST_F(PlayersTest, JoinsWaitThroughTheSleeperAndCountTwiceForARejoin) {
  h.Shell(ShellMsg(0, "3"));
  h.Shell(Info(3, "Hunter"));
  h.wall.Advance(20);
  h.Shell(ShellMsg(0, "3"));
  EXPECT_EQ(h.sleeper.Calls(), (std::vector<uint32_t>{5000, 5000}));
  EXPECT_EQ(h.dlg->TotalPlayers(), 2);
  const auto players = h.dlg->PlayersSnapshot();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].Name(), "<Incoming Player>");
  EXPECT_EQ(players[0].joinTime, h.wall.NowSeconds());
}

TEST_F(PlayersTest, PlayerInfoFillsRecordsUpToTheFirstUnknownId) {
  h.Shell(ShellMsg(0, "3"));
  h.Shell(ShellMsg(0, "4"));
  h.Shell(ShellMsg(2, "3 Hunter\n12 340 2 " + std::string{'\1', '\0'} + " 9 Ghost\n1 1 1 ab 4 Late\n5 5 5 ab -1"));
  const auto players = h.dlg->PlayersSnapshot();
  ASSERT_EQ(players.size(), 2u);
  const admin::CPlayerInfo& three = players[1].clientId == 3 ? players[1] : players[0];
  const admin::CPlayerInfo& four = players[1].clientId == 4 ? players[1] : players[0];
  EXPECT_EQ(three.Name(), "Hunter");
  EXPECT_EQ(three.kills, 12);
  EXPECT_EQ(three.score, 340);
  EXPECT_EQ(three.lives, 2);
  EXPECT_EQ(three.dotColour, 1);
  EXPECT_EQ(three.dotOutlined, 0);
  EXPECT_EQ(four.Name(), "<Incoming Player>");

  h.Shell(ShellMsg(1, "99"));  // unknown id: nothing removed
  h.Shell(ShellMsg(7, "3"));   // unknown code: ignored
  EXPECT_EQ(h.dlg->PlayersSnapshot().size(), 2u);
}

TEST_F(PlayersTest, LevelMessagesSetTheFlags) {
  h.Shell(ShellMsg(4, "2"));
  EXPECT_EQ(h.dlg->CurrentLevel(), 2);
  h.Shell(ShellMsg(3));
  EXPECT_TRUE(h.dlg->LevelChanging());
  EXPECT_EQ(h.dlg->CurrentLevel(), -1);
  h.Shell(ShellMsg(4, "x"));  // unreadable index keeps -1
  EXPECT_FALSE(h.dlg->LevelChanging());
  EXPECT_EQ(h.dlg->CurrentLevel(), -1);
}

TEST_F(PlayersTest, CaptureBindsTheAddressToTheSlotAndShowsOnlyTheNewClientLine) {
  h.EngineLine(ConnectLine("10.0.0.7:2000"));
  h.EngineLine(NewClientLine("3"));
  const admin::ConnectionSlot slot = h.dlg->Slot(3);
  EXPECT_EQ(slot.pendingLog, 1);
  EXPECT_EQ(slot.Address(), "10.0.0.7");
  EXPECT_EQ(slot.octets[3], 7);
  EXPECT_EQ(slot.port, 2000);
  EXPECT_EQ(slot.connectTime.hour, 7);
  EXPECT_EQ(h.dlg->PendingLinesSnapshot(), std::vector<std::string>{NewClientLine("3")});

  h.EngineLine("ip: received QUERY from somebody\n");
  EXPECT_EQ(h.sleeper.Calls(), std::vector<uint32_t>{5000});
  EXPECT_EQ(h.dlg->PendingLinesSnapshot().size(), 1u);
}

TEST_F(PlayersTest, NewClientIdsWithoutASlotIndexNothing) {
  for (const char* id : {"0", "17", "-1"}) {
    SCOPED_TRACE(id);
    h.EngineLine(ConnectLine("10.9.9.9:1"));
    h.EngineLine(NewClientLine(id));
    EXPECT_EQ(h.dlg->PendingLinesSnapshot().back(), NewClientLine(id)) << "the line is still shown";
  }
  for (int id = 1; id <= 16; ++id) EXPECT_EQ(h.dlg->Slot(id).pendingLog, 0) << id;
  // The capture went with its line: the next client gets no stale address.
  h.EngineLine(NewClientLine("5"));
  EXPECT_EQ(h.dlg->Slot(5).Address(), "0.0.0.0");
}

TEST_F(PlayersTest, FirstPlayerInfoLogsTheConnectionOnce) {
  Connect(3, "10.0.0.7:2000");
  h.Shell(Info(3, "Hunter"));
  h.Shell(Info(3, "Hunter"));
  EXPECT_EQ(uitest::WorkingFolder::Read("IPLOG.txt"), "\r\n*07:05:01 - 09.03.2024* - 10.0.0.7 - Hunter");
  EXPECT_EQ(h.dlg->Slot(3).pendingLog, 0);
  EXPECT_EQ(h.engine.Count(Op::DropClient), 0);
}

TEST(PlayersBan, BannedAddressIsKickedAndNoted) {
  // The list is read when the window is made.
  Harness banned({"kormserv", "-config", "Test"},
                 [] { uitest::WorkingFolder::Write("IPBANLIST.txt", "10.0.0.7\r\n"); });
  ASSERT_TRUE(banned.Start());
  banned.EngineLine(ConnectLine("10.0.0.70:2000"));
  banned.EngineLine(NewClientLine("2"));
  banned.Shell(ShellMsg(0, "2"));
  banned.Shell(Info(2, "Fine"));
  EXPECT_EQ(banned.engine.Count(Op::DropClient), 0);

  banned.EngineLine(ConnectLine("10.0.0.7:2000"));
  banned.EngineLine(NewClientLine("3"));
  banned.Shell(ShellMsg(0, "3"));
  banned.Shell(Info(3, "Cheater"));
  EXPECT_EQ(banned.engine.Last(Op::DropClient).a, 3);
  const std::string log = uitest::WorkingFolder::Read("IPLOG.txt");
  EXPECT_NE(log.find("10.0.0.7 - Cheater - Autokicked - IP BANNED"), std::string::npos) << log;
  EXPECT_NE(log.find("10.0.0.70 - Fine"), std::string::npos);
}

TEST_F(PlayersTest, ShellBansAreAppendedAndTakeEffectAtOnce) {
  Connect(4, "10.0.0.12:3000");
  h.Shell(Info(4, "Griefer"));
  h.Shell(ShellMsg(6, "4 -1"));
  EXPECT_EQ(uitest::WorkingFolder::Read("IPBANLIST.txt"), "\r\n* Griefer - BannedFromTessel'sMod\r\n10.0.0.12\r\n");
  EXPECT_EQ(h.engine.Count(Op::DropClient), 0) << "a ban only records";

  Connect(5, "10.0.0.12:3001");
  h.Shell(Info(5, "Again"));
  EXPECT_EQ(h.engine.Last(Op::DropClient).a, 5);
}

TEST(PlayersStop, StopEmptiesTheTableButKeepsSlotsAndTotal) {
  Harness h;
  ASSERT_TRUE(h.Start());
  h.EngineLine(ConnectLine("10.0.0.7:2000"));
  h.EngineLine(NewClientLine("3"));
  h.Shell(ShellMsg(0, "3"));
  h.dlg->StopServer();
  EXPECT_TRUE(h.dlg->PlayersSnapshot().empty());
  EXPECT_TRUE(h.dlg->PendingLinesSnapshot().empty());
  EXPECT_EQ(h.dlg->Slot(3).Address(), "10.0.0.7");
  EXPECT_EQ(h.dlg->TotalPlayers(), 1);
}

}  // namespace
