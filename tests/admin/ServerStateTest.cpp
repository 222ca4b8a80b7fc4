// The server state's handlers, driven without a window or an engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/admin/EngineLines.h"
#include "tests/admin/FakeEnvironment.h"
#include "admin/ServerState.h"
#include "platform/os/MemoryFileSystem.h"

namespace admin_test {
using namespace admin;
namespace {

using admin_test::ConnectLine;
using admin_test::Info;
using admin_test::NewClientLine;
using admin_test::ShellMsg;

// The members are built in declaration order, so banPath is filled by Put before state reads the
// ban list from it.
class ServerStateTest : public ::testing::Test {
 protected:
  // The ban list is read when the state is made.
  ServerStateTest() : banPath(files.Put("IPBANLIST.txt", "10.0.0.7\r\n")), state("<Incoming Player>", banPath, files) {
    // The log goes to IPLOG.txt in the same memory file system, which lets the tests read back its
    // bytes.
    state.SetFilePaths(logPath, banPath);
  }
  void Shell(const std::string& bytes) {
    // Passes the bytes with their length, so NULs inside a message reach the state.
    state.OnShellMessage(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), env);
  }
  // Passes a C string, so the line ends at its first NUL.
  void Line(const std::string& text) { state.OnConsoleOutput(text.c_str(), env); }
  // A client's whole arrival as the engine reports it.
  void Join(int id, const std::string& address, const std::string& name) {
    // The connect line captures the address. The new-client line binds it to the id's slot. Code 0
    // adds the record, and the first player information logs the connection and checks the ban.
    Line(ConnectLine(address));
    Line(NewClientLine(std::to_string(id)));
    Shell(ShellMsg(0, std::to_string(id)));
    Shell(Info(id, name));
  }

  platform::MemoryFileSystem files;
  std::string logPath = "IPLOG.txt";
  std::string banPath;
  FakeEnvironment env;
  ServerState state;
};

TEST_F(ServerStateTest, JoinsCountAtOnceAndARejoinReplacesTheRecord) {
  // A join counts at once. A second add for id 3 replaces the record, so the name goes back to the
  // placeholder and joinTime takes the new time, while the total counts two joins.
  Shell(ShellMsg(0, "3"));
  EXPECT_EQ(state.TotalPlayers(), 1);
  Shell(Info(3, "Hunter"));
  env.seconds += 20;
  Shell(ShellMsg(0, "3"));
  EXPECT_EQ(state.TotalPlayers(), 2);
  const auto players = state.Players().Snapshot();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].Name(), "<Incoming Player>");
  EXPECT_EQ(players[0].joinTime, env.seconds);
  EXPECT_TRUE(state.PlayersChanged());
}

TEST_F(ServerStateTest, PlayerInfoFillsRecordsUpToTheFirstUnknownId) {
  Shell(ShellMsg(0, "3"));
  Shell(ShellMsg(0, "4"));
  // The records for 3, 9 and 4 are in that order. Id 9 is not in the table, so the walk stops
  // there and 4 keeps its placeholder. For 3, colour comes from byte 1 and outline from byte 0.
  Shell(ShellMsg(2, "3 Hunter\n12 340 2 " + std::string{'\1', '\0'} + " 9 Ghost\n1 1 1 ab 4 Late\n5 5 5 ab -1"));
  const CPlayerInfo* three = state.Players().Find(3);
  const CPlayerInfo* four = state.Players().Find(4);
  ASSERT_NE(three, nullptr);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(three->Name(), "Hunter");
  EXPECT_EQ(three->kills, 12);
  EXPECT_EQ(three->score, 340);
  EXPECT_EQ(three->lives, 2);
  EXPECT_EQ(three->dotColour, 1);
  EXPECT_EQ(three->dotOutlined, 0);
  EXPECT_EQ(four->Name(), "<Incoming Player>");

  Shell(ShellMsg(1, "99"));  // unknown id: nothing removed
  Shell(ShellMsg(7, "3"));   // unknown code: ignored
  EXPECT_EQ(state.Players().Size(), 2u);
}

TEST_F(ServerStateTest, LevelMessagesSetTheFlags) {
  // Code 4 carries the level index. Code 3 marks the level as changing and resets the index to -1
  // until the next start.
  Shell(ShellMsg(4, "2"));
  EXPECT_EQ(state.CurrentLevel(), 2);
  EXPECT_TRUE(state.LevelStarted());
  Shell(ShellMsg(3));
  EXPECT_TRUE(state.LevelChanging());
  EXPECT_EQ(state.CurrentLevel(), -1);
  // Even with an unreadable index, code 4 clears the changing flag.
  Shell(ShellMsg(4, "x"));  // unreadable index keeps -1
  EXPECT_FALSE(state.LevelChanging());
  EXPECT_EQ(state.CurrentLevel(), -1);
}

TEST_F(ServerStateTest, CaptureBindsTheAddressAndOnlyTheNewClientLineIsShown) {
  Line(ConnectLine("10.0.0.7:2000"));
  Line(NewClientLine("3"));
  // The slot holds the captured address split into octets and port, and the connect time from
  // NowLocal. A pendingLog of 1 waits for the first player information.
  const ConnectionSlot slot = state.Slot(3);
  EXPECT_EQ(slot.pendingLog, 1);
  EXPECT_EQ(slot.Address(), "10.0.0.7");
  EXPECT_EQ(slot.octets[3], 7);
  EXPECT_EQ(slot.port, 2000);
  EXPECT_EQ(slot.connectTime.hour, 7);

  Line(ConnectLine("10.0.0.9:2000"));
  Line("ip: received QUERY from somebody\n");
  EXPECT_EQ(state.CapturedAddress(), "10.0.0.9:2000") << "a query line leaves the capture alone";
  // Connect lines are kept back from the console; only the new-client line reaches the pending
  // lines.
  EXPECT_EQ(state.TakePendingLines(), std::vector<std::string>{NewClientLine("3")});
}

TEST_F(ServerStateTest, NewClientIdsWithoutASlotFillNoSlotButAreShown) {
  // Ids 0, 17 and -1 have no slot, so their lines are shown but no slot is marked.
  for (const char* id : {"0", "17", "-1"}) {
    SCOPED_TRACE(id);
    Line(ConnectLine("10.9.9.9:1"));
    Line(NewClientLine(id));
    EXPECT_EQ(state.TakePendingLines(), std::vector<std::string>{NewClientLine(id)});
  }
  for (int id = 1; id <= 16; ++id) EXPECT_EQ(state.Slot(id).pendingLog, 0) << id;
  // The capture went with its line: the next client gets no stale address.
  Line(NewClientLine("5"));
  // With no capture left, the slot's address reads as 0.0.0.0.
  EXPECT_EQ(state.Slot(5).Address(), "0.0.0.0");
}

TEST_F(ServerStateTest, FirstPlayerInfoLogsTheConnectionOnce) {
  Join(3, "10.0.0.70:2000", "Hunter");
  Shell(Info(3, "Hunter"));
  EXPECT_EQ(files.Bytes(logPath), "\r\n*07:05:01 - 09.03.2024* - 10.0.0.70 - Hunter");
  EXPECT_EQ(state.Slot(3).pendingLog, 0);
  EXPECT_TRUE(env.drops.empty());
}

// A banned client is kicked at its first record whether or not the log can
// be written; the console is told once per start that it cannot.
TEST_F(ServerStateTest, BansHoldWhenTheLogCannotBeWrittenAndThatIsToldOnce) {
  // A folder under the log's path makes every log write fail.
  files.CreateFolder(logPath);  // a folder where the log should be
  Join(3, "10.0.0.7:2000", "Cheater");
  Join(4, "10.0.0.7:2001", "Again");
  EXPECT_EQ(env.drops, (std::vector<int32_t>{3, 4}));
  std::vector<std::string> lines = state.TakePendingLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kIpLogFailedLine)), 1);

  // ResetForStart lets the failure notice be shown once more, but it does not undo the drops.
  state.ResetForStart();
  Join(5, "10.0.0.70:2002", "Fine");
  lines = state.TakePendingLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kIpLogFailedLine)), 1) << "told again after a start";
  EXPECT_EQ(env.drops.size(), 2u);
}

// An admin log that cannot be written does not stop a ban action; the
// console is told once per start that its lines are missing.
TEST_F(ServerStateTest, BanActionsHoldWhenTheAdminLogCannotBeWrittenAndThatIsToldOnce) {
  files.CreateFolder(std::string(kAdminLogFileName));  // a folder where the log should be
  for (const char* command : {"/ban 10.0.0.20", "/ban 10.0.0.21", "/unban 10.0.0.20"}) {
    // Each ban command reports ok even though its admin log line cannot be written.
    EXPECT_TRUE(state.RunBanCommand(ParseConsoleCommand(command), "window", env).report.ok) << command;
  }
  std::vector<std::string> lines = state.TakePendingLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kAdminLogFailedLine)), 1);
  EXPECT_TRUE(state.Bans().IsBanned({10, 0, 0, 21}, env.seconds));

  state.ResetForStart();
  EXPECT_TRUE(state.RunBanCommand(ParseConsoleCommand("/unban 10.0.0.21"), "window", env).report.ok);
  lines = state.TakePendingLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kAdminLogFailedLine)), 1) << "told again after a start";
}

TEST_F(ServerStateTest, ShellBansAreAppendedAndTakeEffectAtOnce) {
  Join(4, "10.0.0.12:3000", "Griefer");
  // Code 6 names id 4 and ends with -1. The ban file gains a blank line, a "*" comment naming the
  // player, and then the player's captured address.
  Shell(ShellMsg(6, "4 -1"));
  EXPECT_EQ(files.Bytes(banPath), "10.0.0.7\r\n\r\n* Griefer - BannedFromTessel'sMod\r\n10.0.0.12\r\n");
  EXPECT_TRUE(env.drops.empty()) << "a ban only records";

  Join(5, "10.0.0.12:3001", "Again");
  // The appended address holds at once: the next join from it is dropped.
  EXPECT_EQ(env.drops, std::vector<int32_t>{5});
}

// The engine's kick of a banned joiner is told on the console with the
// player, the address and the ban list line that matched.
TEST_F(ServerStateTest, AnAutomaticKickNamesThePlayerTheAddressAndTheMatchingLine) {
  // The ban file is rewritten directly, so /reloadbans is needed before the range on the file's
  // third line counts.
  files.Put(banPath, "* notes\r\n10.0.0.7\r\n10.0.1.0-10.0.1.255\r\n");
  ASSERT_TRUE(state.RunBanCommand(ParseConsoleCommand("/reloadbans"), "window", env).report.ok);
  (void)state.TakePendingLines();
  Join(3, "10.0.1.44:2000", "Cheater");
  Join(4, "10.0.2.44:2001", "Fine");
  EXPECT_EQ(env.drops, std::vector<int32_t>{3});
  std::vector<std::string> kicks;
  for (const std::string& line : state.TakePendingLines()) {
    if (line.starts_with("Autokicked")) kicks.push_back(line);
  }
  EXPECT_EQ(kicks, std::vector<std::string>{
                       "Autokicked \"Cheater\" (10.0.1.44): banned by IPBANLIST.txt:3 \"10.0.1.0-10.0.1.255\""});
}

// A console ban holds for the very next join and stops at its end: the
// join check asks the same list at the join's time.
TEST_F(ServerStateTest, AConsoleBanHoldsAtTheNextJoinAndNotAfterItsEnd) {
  // The 2s ban starts at env.seconds. The joins at +0 and +1 are dropped, and by +2 the ban has
  // ended.
  ASSERT_TRUE(state.RunBanCommand(ParseConsoleCommand("/ban 10.0.0.20 2s"), "window", env).report.ok);
  Join(3, "10.0.0.20:2000", "First");
  env.seconds += 1;
  Join(4, "10.0.0.20:2001", "Second");
  env.seconds += 1;
  Join(5, "10.0.0.20:2002", "Third");
  EXPECT_EQ(env.drops, (std::vector<int32_t>{3, 4}));
  (void)state.TakePendingLines();
  state.PollBans(env);
  EXPECT_EQ(state.TakePendingLines(), std::vector<std::string>{"Ban #2 10.0.0.20 has ended."});
  EXPECT_EQ(state.BanCount(env.seconds), 1u);
  // The unban holds for the very next join from 10.0.0.7.
  ASSERT_TRUE(state.RunBanCommand(ParseConsoleCommand("/unban 10.0.0.7"), "window", env).report.ok);
  Join(6, "10.0.0.7:2003", "Forgiven");
  EXPECT_EQ(env.drops.size(), 2u) << "an unban holds at once too";
}

TEST_F(ServerStateTest, PendingLinesKeepTheNewestAndSayHowManyWereDropped) {
  for (size_t i = 0; i < kMaxPendingLines + 5; ++i) Shell(ShellMsg(5, "line " + std::to_string(i)));
  state.RecordStepFailure("session lost");
  const std::vector<std::string> lines = state.TakePendingLines();
  ASSERT_EQ(lines.size(), kMaxPendingLines + 1);
  EXPECT_EQ(lines.front(), "line 6");
  EXPECT_EQ(lines[kMaxPendingLines - 1], "session lost");
  EXPECT_EQ(lines.back(), "6 older console lines were dropped.");

  Shell(ShellMsg(5, "next"));
  EXPECT_EQ(state.TakePendingLines(), std::vector<std::string>{"next"}) << "the count starts again";
}

TEST_F(ServerStateTest, RefreshTakesAndClearsTheFlagsAndLines) {
  Shell(ShellMsg(0, "3"));
  Shell(ShellMsg(4, "1"));
  Shell(ShellMsg(5, "hello"));
  // TakeRefreshInput hands over the change flags and pending lines and clears them. currentLevel
  // is state rather than an event, so it stays 1 on the second call.
  ServerState::RefreshInput in = state.TakeRefreshInput();
  EXPECT_TRUE(in.playersChanged);
  EXPECT_TRUE(in.levelStarted);
  EXPECT_EQ(in.currentLevel, 1);
  EXPECT_EQ(in.totalPlayers, 1);
  EXPECT_EQ(in.lines, std::vector<std::string>{"hello"});

  in = state.TakeRefreshInput();
  EXPECT_FALSE(in.playersChanged);
  EXPECT_FALSE(in.levelStarted);
  EXPECT_EQ(in.currentLevel, 1);
  EXPECT_TRUE(in.lines.empty());
}

TEST_F(ServerStateTest, StopEmptiesTheTableButKeepsSlotsAndTheJoinCount) {
  Join(3, "10.0.0.70:2000", "Hunter");
  state.RecordStepFailure("gone");
  ASSERT_TRUE(state.StepFailed());
  // ClearForStop empties the players, the level and the failure flag. Slots and the join total are
  // kept.
  state.ClearForStop();
  EXPECT_EQ(state.Players().Size(), 0u);
  EXPECT_EQ(state.CurrentLevel(), -1);
  EXPECT_FALSE(state.StepFailed());
  EXPECT_EQ(state.Slot(3).Address(), "10.0.0.70");
  EXPECT_EQ(state.TotalPlayers(), 1);
}

}  // namespace
}  // namespace admin_test
