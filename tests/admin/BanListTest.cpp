/*
 * Tests the ban-file loader (CIPControl) and the code that appends ban blocks, all against bytes
 * placed in an in-memory file system. Each parameterized case writes one file, loads it, and
 * compares the entry count and some probed addresses with IsBanned. Other tests check the parsed
 * numbers, reloading, lists longer than 256 lines and lines longer than one 511-character piece.
 * The append tests check the block text, CR LF line ends on disk, blanked control bytes in names,
 * and that shell bans built from the player table load as expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/BanFile.h"
#include "admin/BanList.h"
#include "admin/PlayerUpdates.h"
#include "platform/os/MemoryFileSystem.h"

namespace admin_test {
using namespace admin;
namespace {

// The numbers are int32_t, so probes can hold negatives and values above 255, which the loader
// accepts; banned is the expected answer.
struct Probe {
  int32_t o[4];
  bool banned;
};

// what labels failure messages; count is how many entries the loader should keep after skipping
// comments and bad lines.
struct BanFileCase {
  const char* what;
  std::string file;  // bytes on disk
  int32_t count;
  std::vector<Probe> probes;
};

class BanListFiles : public ::testing::TestWithParam<BanFileCase> {};

// Each case gets a fresh file system; Put returns the path that the constructor then reads.
TEST_P(BanListFiles, LoadAndMatch) {
  const BanFileCase& c = GetParam();
  platform::MemoryFileSystem files;
  const CIPControl list(files, files.Put("IPBANLIST.txt", c.file));
  EXPECT_EQ(list.Count(), c.count) << c.what;
  for (const Probe& p : c.probes) {
    EXPECT_EQ(list.IsBanned(p.o), p.banned)
        << c.what << ": " << p.o[0] << "." << p.o[1] << "." << p.o[2] << "." << p.o[3];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BanListFiles,
    ::testing::Values(
        BanFileCase{"single address, exact match only",
                    "10.0.0.7\r\n",
                    1,
                    {{{10, 0, 0, 7}, true}, {{10, 0, 0, 70}, false}, {{10, 0, 0, 8}, false}, {{11, 0, 0, 7}, false}}},
        BanFileCase{"range bans its end but not one past",
                    "10.0.0.5-10.0.0.9\r\n",
                    1,
                    {{{10, 0, 0, 5}, true}, {{10, 0, 0, 9}, true}, {{10, 0, 0, 10}, false}, {{10, 0, 0, 4}, false}}},
        BanFileCase{
            "range is a box, not an interval",
            "10.0.1.200-10.0.2.10\r\n",
            1,
            {{{10, 0, 1, 200}, false}, {{10, 0, 1, 255}, false}, {{10, 0, 2, 5}, false}, {{10, 0, 2, 10}, false}}},
        BanFileCase{"box over two positions",
                    "10.0.1.0-10.0.2.255\r\n",
                    1,
                    {{{10, 0, 1, 0}, true}, {{10, 0, 2, 77}, true}, {{10, 0, 3, 0}, false}, {{10, 1, 1, 1}, false}}},
        BanFileCase{"unsigned comparison: negatives are huge",
                    "1.1.1.200-1.1.1.-1\r\n1.1.2.0-1.1.2.255\r\n",
                    2,
                    {{{1, 1, 1, 250}, true}, {{1, 1, 1, -1}, true}, {{1, 1, 1, 199}, false}, {{1, 1, 2, -7}, false}}},
        BanFileCase{"comment lines ban nobody",
                    "*10.0.0.7\r\n* 10.0.0.8\r\n",
                    0,
                    {{{10, 0, 0, 7}, false}, {{10, 0, 0, 8}, false}}},
        BanFileCase{"short lines ignored, last line without line feed read",
                    "1.2.3\r\n\r\n1.2.\n1.2.3.4",
                    1,
                    {{{1, 2, 3, 4}, true}, {{1, 2, 3, 0}, false}, {{1, 2, 0, 0}, false}}},
        BanFileCase{"six characters with line feed is long enough",
                    "1.2.3.4\n9.8.7\n",
                    1,
                    {{{1, 2, 3, 4}, true}, {{9, 8, 7, 0}, false}}},
        BanFileCase{"trailing text and blanks around numbers", " 10. 0.0.9 # home\r\n", 1, {{{10, 0, 0, 9}, true}}},
        BanFileCase{"fewer than three dots: skipped, not a ban on 0s",
                    "10.0.0\r\n10.0.0.5-10.0.9\r\n10.0.0.5-\r\n10-0.0.0.1\r\nlocalhost\r\n",
                    0,
                    {{{10, 0, 0, 0}, false}, {{10, 0, 0, 5}, false}, {{0, 0, 0, 0}, false}, {{10, 0, 0, 1}, false}}},
        BanFileCase{
            "bare line ends only (LF)", "10.0.0.7\n10.0.0.8\n", 2, {{{10, 0, 0, 7}, true}, {{10, 0, 0, 8}, true}}},
        BanFileCase{"entries keep file order after skipped lines",
                    "* mine\r\n1.1.1.1\r\nbad\r\n2.2.2.2-2.2.2.3\r\n",
                    2,
                    {{{2, 2, 2, 3}, true}}},
        BanFileCase{"empty file", "", 0, {{{0, 0, 0, 0}, false}}}));

// The comment line is skipped, so index 0 is the single address. isRange is stored as 0 or 1, and
// high is only checked for the range.
TEST(BanList, EntriesHoldTheParsedNumbers) {
  platform::MemoryFileSystem files;
  const CIPControl list(files, files.Put("IPBANLIST.txt", "* c\r\n10.0.0.7\r\n10.0.1.2-10.0.3.4\r\n"));
  ASSERT_EQ(list.Count(), 2);
  const BanEntry& single = list.Entries()[0];
  EXPECT_EQ(single.isRange, 0);
  EXPECT_EQ(std::vector<int32_t>(single.low, single.low + 4), (std::vector<int32_t>{10, 0, 0, 7}));
  const BanEntry& range = list.Entries()[1];
  EXPECT_EQ(range.isRange, 1);
  EXPECT_EQ(std::vector<int32_t>(range.low, range.low + 4), (std::vector<int32_t>{10, 0, 1, 2}));
  EXPECT_EQ(std::vector<int32_t>(range.high, range.high + 4), (std::vector<int32_t>{10, 0, 3, 4}));
}

// Each LoadBanList replaces the list it holds. A load of a missing file returns false and leaves
// zero entries, not the earlier ones.
TEST(BanList, MissingFileBansNobodyAndReloadReplaces) {
  platform::MemoryFileSystem files;
  CIPControl list(files, "absent.txt");
  EXPECT_EQ(list.Count(), 0);
  const int32_t addr[4] = {10, 0, 0, 7};
  EXPECT_FALSE(list.IsBanned(addr));
  const std::string path = files.Put("IPBANLIST.txt", "10.0.0.7\r\n");
  EXPECT_TRUE(list.LoadBanList(files, path));
  EXPECT_TRUE(list.IsBanned(addr));
  files.Put("IPBANLIST.txt", "10.0.0.8\r\n");
  EXPECT_TRUE(list.LoadBanList(files, path));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(list.IsBanned(addr));
  EXPECT_FALSE(list.LoadBanList(files, "absent.txt"));
  EXPECT_EQ(list.Count(), 0);
}

TEST(BanList, EveryLineCountsBeyondTwoHundredFiftySix) {
  std::string file;
  for (int i = 0; i < 300; ++i) file += "10.1." + std::to_string(i / 256) + "." + std::to_string(i % 256) + "\r\n";
  platform::MemoryFileSystem files;
  const CIPControl list(files, files.Put("IPBANLIST.txt", file));
  EXPECT_EQ(list.Count(), 300);
  const int32_t last[4] = {10, 1, 1, 43};
  const int32_t beyond[4] = {10, 1, 1, 44};
  EXPECT_TRUE(list.IsBanned(last));
  EXPECT_FALSE(list.IsBanned(beyond));
}

TEST(BanList, LongLinesAreReadInPiecesOf511) {
  // 504 blanks and an address fill the first 511-character piece exactly;
  // the rest of the line is read as a line of its own.
  const std::string first = std::string(504, ' ') + "1.2.3.4" + "5.6.7.8\r\n";
  platform::MemoryFileSystem files;
  const CIPControl list(files, files.Put("IPBANLIST.txt", first));
  ASSERT_EQ(list.Count(), 2);
  const int32_t a[4] = {1, 2, 3, 4}, b[4] = {5, 6, 7, 8}, wrong[4] = {1, 2, 3, 45};
  EXPECT_TRUE(list.IsBanned(a));
  EXPECT_TRUE(list.IsBanned(b));
  EXPECT_FALSE(list.IsBanned(wrong));
}

// --- appending bans ---

TEST(BanFile, BlockTextAndBytesOnDisk) {
  // FormatBanBlock ends lines with a bare LF, but the bytes written after the existing content end
  // with CR LF. A path inside a missing folder makes the append fail.
  EXPECT_EQ(FormatBanBlock("Hunter", "10.0.0.12"), "\n* Hunter - BannedFromTessel'sMod\n10.0.0.12\n");
  platform::MemoryFileSystem files;
  const std::string path = files.Put("IPBANLIST.txt", "1.1.1.1\r\n");
  ASSERT_TRUE(AppendBanBlock(files, path, "Hunter", "10.0.0.12"));
  EXPECT_EQ(files.Bytes(path), "1.1.1.1\r\n\r\n* Hunter - BannedFromTessel'sMod\r\n10.0.0.12\r\n");
  EXPECT_FALSE(AppendBanBlock(files, "no/dir/x.txt", "n", "a"));
}

// A name may hold any byte a client sends; on disk its comment line must stay
// one line that does nothing when the operator reads the file in a terminal.
TEST(BanFile, NamesAreWrittenWithoutControlBytes) {
  struct Case {
    const char* what;
    std::string name, written;
  };
  // Every byte below 0x20, and 0x7f as well, becomes one blank, so the printable rest of an escape
  // sequence stays. A count of 1 shows that the lone CR did not turn the name into a second
  // address line.
  const Case cases[] = {
      {"line breaks", "a\nb\rc", "a b c"},
      {"escape sequence and bell", "\x1b[31mRed\x1b[0m\x07", " [31mRed [0m "},
      {"lone CR fakes an address line", "x\r10.0.0.1", "x 10.0.0.1"},
      {"tab, 0x01, 0x1f and DEL", "\t\x01\x1f\x7f", "    "},
      {"blank, tilde and high bytes kept", "J\xe9r\xf4me ~\x80\xff", "J\xe9r\xf4me ~\x80\xff"},
  };
  for (const Case& c : cases) {
    platform::MemoryFileSystem files;
    const std::string path = "IPBANLIST.txt";
    ASSERT_TRUE(AppendBanBlock(files, path, c.name, "1.2.3.4")) << c.what;
    EXPECT_EQ(files.Bytes(path), "\r\n* " + c.written + " - BannedFromTessel'sMod\r\n1.2.3.4\r\n") << c.what;
    const CIPControl list(files, path);
    EXPECT_EQ(list.Count(), 1) << c.what;
  }
}

TEST(BanFile, ShellBansAppendKnownPlayersAndTheNextLoadBansThem) {
  PlayerTable table;
  ConnectionSlots slots{};
  ApplyPlayerAdded(table, 3, 0, "Hunter");
  ApplyPlayerAdded(table, 4, 0, "Ghost");  // never captured: empty address line
  ApplyPlayerAdded(table, 40, 0, "Far");   // no slot at all
  // slots[2] carries the address that ends up in player 3's block. Player 4 gets an empty address
  // line, and player 40 has no slot at all.
  CopyField(slots[2].address, "10.0.0.12");
  platform::MemoryFileSystem files;
  const std::string path = "IPBANLIST.txt";

  // Id 9 is not in the table and the second 3 is a repeat; neither writes a block, so only three
  // are written.
  EXPECT_EQ(AppendShellBans(files, path, table, slots, {3, 4, 40, 9, 3}), 3u);
  EXPECT_EQ(files.Bytes(path),
            "\r\n* Hunter - BannedFromTessel'sMod\r\n10.0.0.12\r\n"
            "\r\n* Ghost - BannedFromTessel'sMod\r\n\r\n"
            "\r\n* Far - BannedFromTessel'sMod\r\n\r\n");
  // The two empty address lines ban nobody, so only Hunter's address is loaded.
  const CIPControl list(files, path);
  EXPECT_EQ(list.Count(), 1);
  const int32_t banned[4] = {10, 0, 0, 12};
  EXPECT_TRUE(list.IsBanned(banned));
}

}  // namespace
}  // namespace admin_test
