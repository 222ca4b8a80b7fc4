// The ban list in memory over time: a ban's end, an end that passed while
// the server was stopped, and hand edits seen by the poll.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/bans/BanCommands.h"
#include "admin/bans/BanKeeper.h"
#include "platform/os/MemoryFileSystem.h"
#include "tests/support/MemoryBackedFiles.h"
#include "tests/support/TempFolder.h"

namespace admin_test {
using namespace admin;
namespace {

constexpr int64_t kNow = 1'797'501'600;  // 2026-12-17T10:00:00Z
const std::string kPath = "IPBANLIST.txt";
constexpr int32_t kAddress[4] = {10, 0, 0, 7};

BanReport Command(BanKeeper& keeper, const std::string& line, int64_t now) {
  return RunConsoleCommand(keeper, ParseConsoleCommand(line), {now, "window", {}}).report;
}

std::vector<AdminAction> Actions(const BanReport& report) {
  std::vector<AdminAction> actions;
  for (const BanEvent& e : report.events) actions.push_back(e.action);
  return actions;
}

// A 2-second ban holds through its first two seconds and not at its end;
// the poll says so once, and the next rewrite drops it from the file.
TEST(BanKeeper, ATwoSecondBanStopsAtItsEndIsToldOnceAndDroppedByTheNextRewrite) {
  platform::MemoryFileSystem files;
  BanKeeper keeper(files, kPath);
  ASSERT_TRUE(Command(keeper, "/ban 10.0.0.7 2s flood", kNow).ok);
  EXPECT_TRUE(Command(keeper, "/ban 10.0.0.8", kNow).ok);

  EXPECT_TRUE(keeper.Poll(kNow).lines.empty());
  EXPECT_TRUE(keeper.IsBanned(kAddress, kNow));
  EXPECT_TRUE(keeper.IsBanned(kAddress, kNow + 1));
  EXPECT_TRUE(keeper.Poll(kNow + 1).lines.empty());
  EXPECT_EQ(keeper.ActiveCount(kNow + 1), 2u);

  // At its end (the same second the poll runs) it no longer matches.
  EXPECT_FALSE(keeper.IsBanned(kAddress, kNow + 2));
  const BanReport ended = keeper.Poll(kNow + 2);
  EXPECT_EQ(ended.lines, std::vector<std::string>{"Ban #1 10.0.0.7 has ended (reason: flood)."});
  EXPECT_EQ(Actions(ended), std::vector<AdminAction>{AdminAction::kExpiry});
  EXPECT_EQ(keeper.ActiveCount(kNow + 2), 1u);
  EXPECT_TRUE(keeper.Poll(kNow + 3).lines.empty()) << "told once";
  EXPECT_NE(files.Bytes(kPath).find("10.0.0.7"), std::string::npos) << "kept until the next rewrite";

  ASSERT_TRUE(Command(keeper, "/ban 10.0.0.9", kNow + 4).ok);
  EXPECT_EQ(files.Bytes(kPath).find("10.0.0.7"), std::string::npos);
  EXPECT_EQ(keeper.Document().Entries().size(), 2u);
}

// A ban that ended while the server was stopped is gone at the next start,
// from memory and from the file, with one line and one event; the others
// stay byte for byte.
TEST(BanKeeper, ABanThatEndedWhileStoppedIsGoneAtTheNextStart) {
  support_test::TempFolder dir;
  {
    BanKeeper before(dir.Files(), kPath);
    ASSERT_TRUE(Command(before, "/ban 10.0.0.7 30m", kNow).ok);
    ASSERT_TRUE(Command(before, "/ban 10.0.0.8 7d", kNow).ok);
  }
  const int64_t restart = kNow + 2 * 3600;
  BanKeeper after(dir.Files(), kPath);
  const BanReport start = after.Load(restart);
  EXPECT_TRUE(start.ok);
  EXPECT_EQ(start.lines, std::vector<std::string>{
                             "Ban #1 10.0.0.7 ended while the server was stopped; removed from IPBANLIST.txt."});
  EXPECT_EQ(Actions(start), std::vector<AdminAction>{AdminAction::kExpiry});
  EXPECT_FALSE(after.IsBanned(kAddress, restart));
  EXPECT_EQ(dir.Read(kPath),
            "\r\n* ban: by=window; at=2026-12-17T10:00:00Z; until=2026-12-24T10:00:00Z; reason=\r\n10.0.0.8\r\n");
  EXPECT_TRUE(after.Poll(restart).lines.empty()) << "not told again";
}

// A change made after a ban's end and before the poll that would tell it
// drops the entry in its rewrite: the end is told by that change, once, so
// the console and the admin log still have it.
TEST(BanKeeper, AnEndDroppedByARewriteBeforeThePollIsToldOnceByTheChange) {
  struct Case {
    const char* command;
    std::vector<std::string> firstLines;
  };
  const Case cases[] = {
      {"/ban 10.0.0.9",
       {"Ban #1 10.0.0.7 has ended (reason: flood).", "Banned #2 10.0.0.9 for ever; written to IPBANLIST.txt."}},
      {"/unban 2", {"Ban #1 10.0.0.7 has ended (reason: flood).", "Unbanned #2 10.0.0.8; removed from IPBANLIST.txt."}},
      {"/unban 10.0.0.8",
       {"Ban #1 10.0.0.7 has ended (reason: flood).", "Unbanned #2 10.0.0.8; removed from IPBANLIST.txt."}},
      // A refused change tells the end all the same: the ban no longer holds.
      {"/unban 9", {"Ban #1 10.0.0.7 has ended (reason: flood).", "There is no entry #9: the ban list has 2 entries."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    platform::MemoryFileSystem files;
    BanKeeper keeper(files, kPath);
    ASSERT_TRUE(Command(keeper, "/ban 10.0.0.7 2s flood", kNow).ok);
    ASSERT_TRUE(Command(keeper, "/ban 10.0.0.8", kNow).ok);
    EXPECT_TRUE(keeper.Poll(kNow + 1).lines.empty());

    const BanReport change = Command(keeper, c.command, kNow + 2);
    EXPECT_EQ(change.lines, c.firstLines);
    ASSERT_FALSE(change.events.empty());
    EXPECT_EQ(change.events[0].action, AdminAction::kExpiry);
    EXPECT_EQ(change.events[0].target.address, "10.0.0.7");
    EXPECT_TRUE(keeper.Poll(kNow + 3).lines.empty()) << "not told again";
  }
}

// An end told while the server ran is not told again when the next start
// drops it from the file.
TEST(BanKeeper, AnEndToldWhileRunningIsNotToldAgainAtTheNextStart) {
  platform::MemoryFileSystem files;
  BanKeeper keeper(files, kPath);
  ASSERT_TRUE(keeper.Load(kNow).ok);
  ASSERT_TRUE(Command(keeper, "/ban 10.0.0.7 2s flood", kNow).ok);
  ASSERT_EQ(Actions(keeper.Poll(kNow + 2)), std::vector<AdminAction>{AdminAction::kExpiry});

  const BanReport start = keeper.Load(kNow + 60);
  EXPECT_TRUE(start.ok);
  EXPECT_TRUE(start.lines.empty());
  EXPECT_TRUE(start.events.empty());
  EXPECT_EQ(files.Bytes(kPath).find("10.0.0.7"), std::string::npos) << "dropped from the file all the same";
}

// Hand edits are read by the poll, at most once a second: a second poll
// within the same second does not read the file at all.
TEST(BanKeeper, HandEditsAreReadByThePollAtMostOnceASecond) {
  platform::MemoryFileSystem files;
  files.Put(kPath, "10.0.0.1\r\n");
  BanKeeper keeper(files, kPath);
  EXPECT_TRUE(keeper.Poll(kNow).lines.empty()) << "nothing changed";

  files.Put(kPath, "10.0.0.1\r\n10.0.0.7\r\n10.0.0.300\r\n");
  EXPECT_TRUE(keeper.Poll(kNow).lines.empty()) << "the same second";
  EXPECT_FALSE(keeper.IsBanned(kAddress, kNow));

  const BanReport read = keeper.Poll(kNow + 1);
  ASSERT_EQ(read.lines.size(), 2u);
  EXPECT_EQ(read.lines[0].rfind("IPBANLIST.txt:3: warning: ", 0), 0u) << read.lines[0];
  // An entry that bans nothing is warned about, and counted as written.
  EXPECT_EQ(read.lines[1], "IPBANLIST.txt changed on disk and was read again: 3 bans.");
  EXPECT_EQ(Actions(read), std::vector<AdminAction>{AdminAction::kReload});
  EXPECT_EQ(read.events[0].who, kFileChangeWho);
  EXPECT_TRUE(keeper.IsBanned(kAddress, kNow + 1));
  EXPECT_TRUE(keeper.Poll(kNow + 2).lines.empty()) << "read once";

  // The program's own rewrite is no hand edit.
  ASSERT_TRUE(Command(keeper, "/unban 10.0.0.7", kNow + 2).ok);
  EXPECT_TRUE(keeper.Poll(kNow + 3).lines.empty());

  // A removed file is an empty list.
  files.RemoveFile(kPath);
  EXPECT_EQ(keeper.Poll(kNow + 4).lines.back(), "IPBANLIST.txt changed on disk and was read again: 0 bans.");
  EXPECT_FALSE(keeper.IsBanned({10, 0, 0, 1}, kNow + 4));
}

// A seam whose stamps the test sets, as a file system with a coarse write
// time gives them; it notes each read of the list.
class StampedFiles final : public support_test::MemoryBackedFiles {
 public:
  std::optional<std::string> ReadFile(std::string_view p) override {
    ++reads;
    return memory.ReadFile(p);
  }
  std::optional<platform::FileStamp> Stamp(std::string_view p) override {
    const std::optional<std::string> bytes = memory.ReadFile(p);
    if (!bytes) return std::nullopt;
    return platform::FileStamp{bytes->size(), written};
  }

  int64_t written = 1;
  int reads = 0;
};

// The poll reads the list only while its stamp may hide an edit: for the
// first seconds after the bytes were taken in (an edit of the same size
// within the stamp's resolution is still seen), and whenever the stamp
// changed; a list whose stamp stands still is then left unread.
TEST(BanKeeper, ThePollReadsTheListOnlyWhileItsStampMayHideAnEdit) {
  StampedFiles files;
  files.memory.Put(kPath, "10.0.0.1\r\n");
  BanKeeper keeper(files, kPath);
  EXPECT_TRUE(keeper.Poll(kNow).lines.empty());

  // The same size, the same stamp: seen by its bytes.
  files.memory.Put(kPath, "10.0.0.7\r\n");
  EXPECT_EQ(keeper.Poll(kNow + 1).lines.back(), "IPBANLIST.txt changed on disk and was read again: 1 ban.");
  EXPECT_TRUE(keeper.IsBanned(kAddress, kNow + 1));

  for (int64_t t = kNow + 2; t <= kNow + 4; ++t) EXPECT_TRUE(keeper.Poll(t).lines.empty());
  files.reads = 0;
  for (int64_t t = kNow + 5; t <= kNow + 9; ++t) EXPECT_TRUE(keeper.Poll(t).lines.empty());
  EXPECT_EQ(files.reads, 0) << "a stamp that stood still is trusted";

  // A write moves the stamp: read at the next poll.
  files.memory.Put(kPath, "10.0.0.1\r\n");
  files.written = 2;
  EXPECT_EQ(keeper.Poll(kNow + 10).lines.back(), "IPBANLIST.txt changed on disk and was read again: 1 ban.");
  EXPECT_FALSE(keeper.IsBanned(kAddress, kNow + 10));
  // ...and the new bytes are compared again for the first seconds.
  files.memory.Put(kPath, "10.0.0.7\r\n");
  EXPECT_EQ(keeper.Poll(kNow + 11).lines.back(), "IPBANLIST.txt changed on disk and was read again: 1 ban.");
  EXPECT_TRUE(keeper.IsBanned(kAddress, kNow + 11));
}

// A hand edit made between two polls is kept by a change made meanwhile:
// the change is made to the file as it is on disk.
TEST(BanKeeper, AChangeKeepsAHandEditNotYetPolled) {
  platform::MemoryFileSystem files;
  files.Put(kPath, "10.0.0.1\r\n");
  BanKeeper keeper(files, kPath);
  files.Put(kPath, "10.0.0.1\r\n* hand\r\n10.0.0.2\r\n");
  ASSERT_TRUE(Command(keeper, "/ban 10.0.0.7 0 cheat", kNow).ok);
  EXPECT_EQ(files.Bytes(kPath).rfind("10.0.0.1\r\n* hand\r\n10.0.0.2\r\n", 0), 0u);
  EXPECT_TRUE(keeper.IsBanned({10, 0, 0, 2}, kNow));
  EXPECT_TRUE(keeper.IsBanned(kAddress, kNow));
}

// A hand edit a change finds before the poll has seen it is told as the
// poll tells one: its warnings and one reload line and event, ahead of the
// change's own; the poll then has nothing more to tell.
TEST(BanKeeper, AHandEditAChangeFindsFirstIsToldWithItsWarnings) {
  platform::MemoryFileSystem files;
  files.Put(kPath, "10.0.0.1\r\n");
  BanKeeper keeper(files, kPath);
  files.Put(kPath, "10.0.0.1\r\n10.0.0.300\r\n10.0.0.2\r\n");
  const BanReport ban = Command(keeper, "/ban 10.0.0.7", kNow);
  ASSERT_TRUE(ban.ok);
  ASSERT_EQ(ban.lines.size(), 3u);
  EXPECT_EQ(ban.lines[0].rfind("IPBANLIST.txt:2: warning: ", 0), 0u) << ban.lines[0];
  EXPECT_EQ(ban.lines[1], "IPBANLIST.txt changed on disk and was read again: 3 bans.");
  EXPECT_EQ(ban.lines[2], "Banned #4 10.0.0.7 for ever; written to IPBANLIST.txt.");
  EXPECT_EQ(Actions(ban), (std::vector<AdminAction>{AdminAction::kReload, AdminAction::kBan}));
  EXPECT_EQ(ban.events[0].who, kFileChangeWho);
  EXPECT_TRUE(keeper.Poll(kNow + 1).lines.empty());

  // The program's own last rewrite is no hand edit.
  const BanReport unban = Command(keeper, "/unban 10.0.0.7", kNow + 1);
  EXPECT_EQ(unban.lines, std::vector<std::string>{"Unbanned #4 10.0.0.7; removed from IPBANLIST.txt."});
}

// An index names the entry the operator saw: when a hand edit not yet
// polled has put another entry at that place, /unban removes nothing.
TEST(BanKeeper, AnUnbanByIndexThatAHandEditMovedRemovesNothing) {
  platform::MemoryFileSystem files;
  files.Put(kPath, "10.0.0.1\r\n10.0.0.2\r\n");
  BanKeeper keeper(files, kPath);
  files.Put(kPath, "10.0.0.9\r\n10.0.0.1\r\n10.0.0.2\r\n");
  const BanReport unban = Command(keeper, "/unban 2", kNow);
  EXPECT_FALSE(unban.ok);
  EXPECT_EQ(unban.lines.back(),
            "Entry #2 is 10.0.0.1 in IPBANLIST.txt now, not 10.0.0.2: nothing was removed; see /bans.");
  EXPECT_EQ(files.Bytes(kPath), "10.0.0.9\r\n10.0.0.1\r\n10.0.0.2\r\n");
  EXPECT_TRUE(keeper.IsBanned({10, 0, 0, 2}, kNow));
  // The list now shown is the file's: its index removes its entry.
  const BanReport again = Command(keeper, "/unban 3", kNow);
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.lines, std::vector<std::string>{"Unbanned #3 10.0.0.2; removed from IPBANLIST.txt."});
  EXPECT_EQ(files.Bytes(kPath), "10.0.0.9\r\n10.0.0.1\r\n");
}

// A file that cannot be read keeps the list held before, with the reason.
TEST(BanKeeper, AnUnreadableFileKeepsTheListHeld) {
  platform::MemoryFileSystem files;
  files.Put(kPath, "10.0.0.7\r\n");
  BanKeeper keeper(files, kPath);
  files.RemoveFile(kPath);
  files.CreateFolder(kPath);  // a folder where the file was: no read
  const BanReport reload = Command(keeper, "/reloadbans", kNow);
  EXPECT_FALSE(reload.ok);
  EXPECT_EQ(reload.lines,
            std::vector<std::string>{"The ban list is kept as it was: IPBANLIST.txt: cannot read the file"});
  EXPECT_TRUE(keeper.IsBanned(kAddress, kNow));
}

}  // namespace
}  // namespace admin_test
