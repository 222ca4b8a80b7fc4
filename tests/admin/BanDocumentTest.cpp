/*
 * Tests BanDocument, which parses a ban list into lines and entries and gives back every byte on
 * Serialize. It also edits the text: Add appends a recorded entry, RemoveAt and RemoveExact remove
 * an entry together with the comment block above it, and DropEnded removes entries whose record
 * has ended. Entries carry zero-based line and block-start indices and a one-based position in the
 * list, while warnings carry one-based file lines, matching the numbers in kFile's trailing
 * comments.
 */
#include "admin/bans/BanDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/bans/ConsoleCommand.h"

namespace admin_test {
using namespace admin;
namespace {

using namespace std::string_literals;

// The fourth entry's record ends thirty seconds after this instant; the record with no address
// under it ended half an hour before.
constexpr int64_t kNow = 1797501600;  // 2026-12-17T10:00:00Z

// A list as operators have it: the window's blocks, a console ban, hand
// edits, lines nobody understands, one LF-only line, no final line end.
const std::string kFile =
    "* My ban list\r\n"                                                                        // 1
    "\r\n"                                                                                     // 2
    "* Bob - BannedFromTessel'sMod\r\n"                                                        // 3
    "10.0.0.7\r\n"                                                                             // 4: #1
    "\r\n"                                                                                     // 5
    "* ban: by=console; at=2026-12-17T09:00:00Z; until=never; reason=spam\r\n"                 // 6
    "10.0.0.5-10.0.0.9\r\n"                                                                    // 7: #2
    "garbage \x01 line\rhere\r\n"                                                              // 8
    "1.2.3\r\n"                                                                                // 9
    "10.0.0.0/8\n"                                                                             // 10: #3
    "\r\n"                                                                                     // 11
    "* Eve - BannedFromTessel'sMod\r\n"                                                        // 12
    "* ban: by=window; at=2026-12-17T09:59:00Z; until=2026-12-17T10:00:30Z; reason=flood\r\n"  // 13
    "10.0.0.7\r\n"                                                                             // 14: #4
    "* ban: by=console; at=2026-12-17T09:00:00Z; until=2026-12-17T09:30:00Z; reason=old\r\n"   // 15
    "\xff\xfe odd bytes \0 kept\r\n"                                                           // 16
    "5.6.7.8"s;                                                                                // 17: #5

std::string File() { return kFile; }

// The file without the first occurrence of `part`, which must be there.
std::string Without(std::string_view part) {
  std::string bytes = kFile;
  const size_t at = bytes.find(part);
  // If the part is missing, the expectation fails but the unchanged file is returned, so the
  // calling test still runs to its end.
  EXPECT_NE(at, std::string::npos) << part;
  return at == std::string::npos ? bytes : bytes.erase(at, part.size());
}

// Each block starts with its blank line, so erasing this text removes the blank line, the comments
// and the address line together.
const std::string kBobBlock = "\r\n* Bob - BannedFromTessel'sMod\r\n10.0.0.7\r\n";
const std::string kSpamBlock =
    "\r\n* ban: by=console; at=2026-12-17T09:00:00Z; until=never; reason=spam\r\n10.0.0.5-10.0.0.9\r\n";
const std::string kEveBlock =
    "\r\n* Eve - BannedFromTessel'sMod\r\n"
    "* ban: by=window; at=2026-12-17T09:59:00Z; until=2026-12-17T10:00:30Z; reason=flood\r\n10.0.0.7\r\n";

// Use only with texts that parse, since the result is dereferenced as it is.
BanEntry Box(std::string_view text) { return *ParseAddressOrRange(text); }

// The round trip must hold for any bytes: empty input, a bare CR, NUL bytes, a missing final line
// end, and a line much longer than a read piece.
TEST(BanDocument, GivesBackEveryByteItRead) {
  const std::string odd[] = {File(),
                             "",
                             "\r\n",
                             "\n\n\r",
                             "1.2.3.4",
                             "a\rb\r\n\r\r\n",
                             std::string("\0\0\n", 3),
                             "1.1.1.1\r\n" + std::string(2000, 'x') + "\n"};
  for (const std::string& bytes : odd) EXPECT_EQ(BanDocument::Parse(bytes).Serialize(), bytes);
}

// The index fields are zero-based lines. The first entry's address is the file's fourth line, so
// its line is 3, and its block starts at 1, the blank line above the name comment.
TEST(BanDocument, LocatesEntriesRecordsAndTheirBlocks) {
  std::vector<config::FileWarning> warnings;
  const BanDocument doc = BanDocument::Parse(File(), &warnings);
  const auto& e = doc.Entries();
  ASSERT_EQ(e.size(), 5u);
  const struct {
    size_t line, blockStart;
    const char* text;
    bool hasRecord;
  } want[] = {{3, 1, "10.0.0.7", false},
              {6, 4, "10.0.0.5-10.0.0.9", true},
              {9, 9, "10.0.0.0/8", false},
              {13, 10, "10.0.0.7", true},
              {16, 16, "5.6.7.8", false}};
  for (size_t i = 0; i < e.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e[i].line, want[i].line);
    EXPECT_EQ(e[i].blockStart, want[i].blockStart);
    EXPECT_EQ(e[i].text, want[i].text);
    EXPECT_EQ(e[i].record.has_value(), want[i].hasRecord);
  }
  EXPECT_EQ(e[1].record->reason, "spam");
  EXPECT_TRUE(e[1].Permanent());
  // EndedBy counts the until second itself as ended: 29 seconds on, the entry still holds; at 30
  // seconds it has ended.
  EXPECT_EQ(e[3].record->until, kNow + 30);
  EXPECT_FALSE(e[3].EndedBy(kNow + 29));
  EXPECT_TRUE(e[3].EndedBy(kNow + 30));
  // The record of line 15 has no address line under it: it is no entry's.
  ASSERT_EQ(warnings.size(), 4u);
  // The first 26 characters are the file name, line number and " warning: " prefix. The warning
  // names IPBANLIST.txt even though Parse was given no path.
  EXPECT_EQ(warnings[0].Format().substr(0, 26), "IPBANLIST.txt:8: warning: ");
  EXPECT_EQ(warnings[1].line, 9);
  EXPECT_NE(warnings[1].text.find("not an address"), std::string::npos);
  EXPECT_EQ(warnings[2].line, 10);
  EXPECT_NE(warnings[2].text.find("read as 10.0.0.0 alone"), std::string::npos);
  EXPECT_EQ(warnings[3].line, 16);
}

TEST(BanDocument, WarnsAboutLinesThatBanNothingOrLess) {
  std::vector<config::FileWarning> warnings;
  // Of the seven lines that are not blanks or comments, only five are entries: the three-part line
  // and abc are warned about but not kept as entries.
  const BanDocument doc = BanDocument::Parse(
      "1.2.3.4\r\n127.0.0.300\r\n10.0.0.9-10.0.0.5\r\n1.2.3\r\n10.0.0.0/8\r\nabc\r\n\r\n* x\r\n4.3.2.1", &warnings);
  std::vector<int32_t> lines;
  for (const config::FileWarning& w : warnings) lines.push_back(w.line);
  // Short lines too ("abc"), as the check of the list warns; blanks and comments not.
  EXPECT_EQ(lines, (std::vector<int32_t>{2, 3, 4, 5, 6}));
  // Every line the loader reads is still an entry, the suspicious ones too.
  EXPECT_EQ(doc.Entries().size(), 5u);
}

// Add returns the new entry's one-based position, six after the existing five. Because the last
// line has no line end, Add writes CR LF first, then the block: blank line, record, address line.
// The address therefore sits two lines below blockStart.
TEST(BanDocument, AddsARecordedEntryAtTheEnd) {
  BanDocument doc = BanDocument::Parse(File());
  const size_t index = doc.Add("1.1.1.0-1.1.1.9", {"console", kNow, kNow + 120, "aim bot"});
  EXPECT_EQ(index, 6u);
  // The last line gets its line end first; the block is written as the window writes its own.
  EXPECT_EQ(doc.Serialize(), File() +
                                 "\r\n\r\n* ban: by=console; at=2026-12-17T10:00:00Z; until=2026-12-17T10:02:00Z; "
                                 "reason=aim bot\r\n1.1.1.0-1.1.1.9\r\n");
  const BanDocEntry& added = doc.Entries().back();
  EXPECT_EQ(added.text, "1.1.1.0-1.1.1.9");
  EXPECT_EQ(added.record->reason, "aim bot");
  EXPECT_EQ(added.blockStart + 2, added.line);

  // In an empty document the block is the whole file, still opened by its blank line, and an
  // absent until is written as never.
  BanDocument empty = BanDocument::Parse("");
  EXPECT_EQ(empty.Add("9.9.9.9", {"window", kNow, std::nullopt, ""}), 1u);
  EXPECT_EQ(empty.Serialize(), "\r\n* ban: by=window; at=2026-12-17T10:00:00Z; until=never; reason=\r\n9.9.9.9\r\n");
}

// RemoveAt takes a one-based index and returns the removed entry with that index; every case
// leaves four entries.
TEST(BanDocument, RemovesAnEntryByIndexWithItsBlock) {
  const struct {
    size_t index;
    std::string expected;  // the file afterwards
  } cases[] = {
      // The window's block: blank line, name comment, address.
      {1, Without(kBobBlock)},
      // A record directly above, and the blank line before it.
      {2, Without(kSpamBlock)},
      // No block: the line alone.
      {3, Without("10.0.0.0/8\n")},
      // Blank line, name comment and record.
      {4, Without(kEveBlock)},
      // The last line, without a line end.
      {5, File().substr(0, kFile.size() - 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    BanDocument doc = BanDocument::Parse(File());
    const std::optional<RemovedBan> removed = doc.RemoveAt(c.index);
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(removed->index, c.index);
    EXPECT_EQ(doc.Serialize(), c.expected);
    EXPECT_EQ(doc.Entries().size(), 4u);
  }
  // Index 0 and one past the last entry are refused, and nothing is removed.
  BanDocument doc = BanDocument::Parse(File());
  EXPECT_EQ(doc.RemoveAt(0), std::nullopt);
  EXPECT_EQ(doc.RemoveAt(6), std::nullopt);
  EXPECT_EQ(doc.Serialize(), File());
}

// RemoveExact removes each entry whose box equals the given one and reports their positions as
// they were before removal, here first and fourth. A range that merely contains the address stays.
TEST(BanDocument, RemovesEveryEntryOfExactlyAnAddress) {
  BanDocument doc = BanDocument::Parse(File());
  const std::vector<RemovedBan> removed = doc.RemoveExact(Box("10.0.0.7"));
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0].index, 1u);
  EXPECT_EQ(removed[1].index, 4u);
  EXPECT_EQ(removed[1].record->reason, "flood");
  // The range holding 10.0.0.7 stays.
  ASSERT_EQ(doc.Entries().size(), 3u);
  EXPECT_EQ(doc.Entries()[0].text, "10.0.0.5-10.0.0.9");
  EXPECT_TRUE(doc.RemoveExact(Box("10.0.0.6")).empty());
  EXPECT_EQ(doc.RemoveExact(Box("10.0.0.5-10.0.0.9")).size(), 1u);
  // A one-address range is that address.
  EXPECT_EQ(doc.RemoveExact(Box("5.6.7.8-5.6.7.8")).size(), 1u);
  // What remains is the header, the unreadable lines, the slash entry, the record that belonged to
  // no entry, and the line after it.
  EXPECT_EQ(doc.Serialize(),
            "* My ban list\r\n"
            "garbage \x01 line\rhere\r\n"
            "1.2.3\r\n"
            "10.0.0.0/8\n"
            "* ban: by=console; at=2026-12-17T09:00:00Z; until=2026-12-17T09:30:00Z; reason=old\r\n" +
                "\xff\xfe odd bytes \0 kept\r\n"s);
}

// One second before the fourth entry's until, nothing is dropped. At that second only that entry
// goes, with its block; the permanent entry, entries without a record and the orphan past record
// all stay.
TEST(BanDocument, DropsEndedEntriesOnly) {
  BanDocument doc = BanDocument::Parse(File());
  EXPECT_TRUE(doc.DropEnded(kNow + 29).empty());
  EXPECT_EQ(doc.Serialize(), File());
  const std::vector<RemovedBan> dropped = doc.DropEnded(kNow + 30);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].index, 4u);
  EXPECT_EQ(doc.Serialize(), Without(kEveBlock));
}

TEST(BanDocument, ALineLongerThanAReadPieceIsSeveralEntriesAsForTheLoader) {
  // The loader reads 511 characters at a time: the second piece is a line of its own.
  const std::string line = "1.1.1.1" + std::string(504, ' ') + "2.2.2.2\r\n";
  BanDocument doc = BanDocument::Parse("3.3.3.3\r\n" + line);
  ASSERT_EQ(doc.Entries().size(), 3u);
  EXPECT_EQ(doc.Entries()[1].box.low[0], 1);
  EXPECT_EQ(doc.Entries()[2].box.low[0], 2);
  // Removing one removes the line, so both.
  ASSERT_TRUE(doc.RemoveAt(3).has_value());
  EXPECT_EQ(doc.Serialize(), "3.3.3.3\r\n");
}

TEST(BanDocument, KnowsBoxesAndLoopback) {
  EXPECT_TRUE(SameBox(Box("10.0.0.7"), Box("10.0.0.7-10.0.0.7")));
  EXPECT_FALSE(SameBox(Box("10.0.0.7"), Box("10.0.0.7-10.0.0.8")));
  EXPECT_FALSE(SameBox(Box("10.0.0.7"), Box("10.0.0.8")));
  EXPECT_TRUE(HoldsLoopback(Box("127.0.0.1")));
  EXPECT_TRUE(HoldsLoopback(Box("127.0.0.0-127.0.0.255")));
  EXPECT_TRUE(HoldsLoopback(Box("0.0.0.0-255.255.255.255")));
  EXPECT_FALSE(HoldsLoopback(Box("127.0.0.2-127.0.0.9")));
  EXPECT_FALSE(HoldsLoopback(Box("127.0.0.2")));
}

}  // namespace
}  // namespace admin_test
