/*
 * Exercises the ban file store. ReadBanFile loads a file into a BanDocument. ChangeBanFile reads
 * the file as it is on disk, passes the document to an editing callback, and writes it back
 * through a temporary .new file only when the callback returns true. The tests cover a hand edit
 * between two changes, a callback that reports no change, a missing file, a rewrite whose
 * temporary file cannot be created, and a timed ban that ended while the server was down, checked
 * with BanIndex.
 */
#include "admin/bans/BanStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"
#include "admin/bans/BanIndex.h"
#include "admin/bans/ConsoleCommand.h"

namespace admin_test {
using namespace admin;
namespace {

using support_test::TempFolder;

constexpr int64_t kNow = 1797501600;  // 2026-12-17T10:00:00Z

// Editing callback that adds one open-ended console ban and returns true so the file is written.
bool AddTen(BanDocument& doc) {
  doc.Add("10.0.0.10", {"console", kNow, std::nullopt, "test"});
  return true;
}

TEST(BanStore, AChangeIsMadeToTheFileAsItIsOnDisk) {
  TempFolder dir;
  const std::string path = dir.Write("IPBANLIST.txt", "1.1.1.1\r\n");
  BanFileResult first = ChangeBanFile(path, AddTen);
  ASSERT_TRUE(first.ok) << first.failure;
  // An operator edits the file by hand while the server runs ...
  dir.Write("IPBANLIST.txt", TempFolder::ReadBytes(path) + "* added by hand\r\n2.2.2.2\r\n");
  // ... and the next change keeps the edit.
  const BanFileResult second = ChangeBanFile(path, [](BanDocument& doc) { return doc.RemoveAt(1).has_value(); });
  ASSERT_TRUE(second.ok) << second.failure;
  // The hand-added comment and entry survive after the record and entry added by AddTen, so the
  // second change started from the bytes on disk, not from the first result kept in memory.
  const std::string expected =
      "\r\n* ban: by=console; at=2026-12-17T10:00:00Z; until=never; reason=test\r\n10.0.0.10\r\n"
      "* added by hand\r\n2.2.2.2\r\n";
  EXPECT_EQ(TempFolder::ReadBytes(path), expected);
  EXPECT_EQ(second.document.Serialize(), expected);
  // No temporary .new file is left behind after a successful rewrite.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(BanStore, NoChangeNoWrite) {
  TempFolder dir;
  const std::string path = dir.Write("IPBANLIST.txt", "1.1.1.1\r\n10.0.0.0/8\r\n");
  const auto stamp = std::filesystem::last_write_time(path);
  // DropEnded finds nothing to drop, so the callback returns false and the unchanged write time
  // shows the file was not rewritten.
  const BanFileResult result = ChangeBanFile(path, [](BanDocument& doc) { return !doc.DropEnded(kNow).empty(); });
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0].Format().substr(0, 26), "IPBANLIST.txt:2: warning: ");
}

// A file that does not exist reads as ok and empty, and the first change that adds a ban creates
// it.
TEST(BanStore, AMissingFileIsAnEmptyListAndIsCreatedByABan) {
  TempFolder dir;
  const std::string path = dir.File("IPBANLIST.txt");
  const BanFileResult read = ReadBanFile(path);
  EXPECT_TRUE(read.ok);
  EXPECT_TRUE(read.document.Entries().empty());
  ASSERT_TRUE(ChangeBanFile(path, AddTen).ok);
  EXPECT_EQ(ReadBanFile(path).document.Entries().size(), 1u);
}

TEST(BanStore, AFailedRewriteKeepsTheFileAndSaysWhy) {
  TempFolder dir;
  const std::string before = "* mine\r\n1.1.1.1\r\n";
  const std::string path = dir.Write("IPBANLIST.txt", before);
  // A folder where the new file would go: the rewrite cannot even start.
  std::filesystem::create_directory(path + ".new");
  const BanFileResult result = ChangeBanFile(path, AddTen);
  EXPECT_FALSE(result.ok);
  // The failure names the path, says the temporary file could not be created and carries the
  // system's reason.
  EXPECT_EQ(result.failure.substr(0, path.size() + 16), path + ": cannot create ") << result.failure;
  EXPECT_NE(result.failure.find("Is a directory"), std::string::npos) << result.failure;
  // What is kept in memory is what the file holds.
  EXPECT_EQ(result.document.Serialize(), before);
  EXPECT_EQ(TempFolder::ReadBytes(path), before);
}

TEST(BanStore, ABanThatEndedWhileTheServerWasStoppedIsGoneAtTheNextStart) {
  TempFolder dir;
  const std::string path = dir.File("IPBANLIST.txt");
  // Banned for 30 minutes at 10:00 ...
  ASSERT_TRUE(ChangeBanFile(path, [](BanDocument& doc) {
                doc.Add("10.0.0.7", {"console", kNow, kNow + 1800, "flood"});
                return true;
              }).ok);
  // ... the server stops and starts again at 12:00.
  int64_t restart = kNow + 7200;
  const int32_t address[4] = {10, 0, 0, 7};
  const BanFileResult start = ReadBanFile(path);
  // The ban ends at kNow plus 1800 seconds, so at the restart two hours after kNow the index
  // already lets the address through even before the file is cleaned.
  EXPECT_FALSE(BanIndex(start.document.Entries()).IsBanned(address, restart));
  const BanFileResult dropped =
      ChangeBanFile(path, [restart](BanDocument& doc) { return !doc.DropEnded(restart).empty(); });
  ASSERT_TRUE(dropped.ok);
  // DropEnded removes the entry together with its record line, leaving the file empty.
  EXPECT_EQ(TempFolder::ReadBytes(path), "");
}

}  // namespace
}  // namespace admin_test
