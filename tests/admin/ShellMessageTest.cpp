/*
 * Checks DecodeShellMessage, which reads a block's first non-blank byte as a message code and
 * returns one alternative of the ShellMessage variant. It also checks the PlayerUpdates functions
 * that apply decoded messages to a PlayerTable. A code 2 block is a run of player records: an id,
 * a name line, then three numbers and two characters. The run ends at -1, at the data's end or at
 * a field that does not read, keeping only whole records. Unknown codes and empty or null blocks
 * decode to IgnoredMessage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/PlayerUpdates.h"
#include "admin/ShellMessage.h"

namespace admin_test {
using namespace admin;
namespace {

using namespace std::string_literals;

ShellMessage Decode(const std::string& block) {
  // Passes the string's bytes with their size, so NULs inside a block reach the decoder.
  return DecodeShellMessage(reinterpret_cast<const uint8_t*>(block.data()), static_cast<uint32_t>(block.size()));
}

template <typename T>
T As(const ShellMessage& m) {
  // On a mismatch, As reports the variant index and returns a default T, so the test goes on to
  // its other checks.
  EXPECT_TRUE(std::holds_alternative<T>(m)) << "variant index " << m.index();
  return std::holds_alternative<T>(m) ? std::get<T>(m) : T{};
}

TEST(ShellMessage, PlayerInfoExampleBlock) {
  // The record is id 3, name "Hunter", then 12, 340 and 2, colour byte 1 and outline byte 0. The
  // -1 that follows ends the run.
  const auto m =
      As<PlayerInfoMessage>(Decode("\x02"s
                                   "3 Hunter\n12 340 2 \x01\x00-1"s));
  ASSERT_EQ(m.records.size(), 1u);
  const PlayerRecord& r = m.records[0];
  EXPECT_EQ(r.clientId, 3);
  EXPECT_EQ(r.name, "Hunter");
  EXPECT_EQ(r.kills, 12);
  EXPECT_EQ(r.score, 340);
  EXPECT_EQ(r.lives, 2);
  EXPECT_EQ(r.colour, 1);
  EXPECT_EQ(r.outline, 0);
  EXPECT_EQ(m.end, RunEnd::kTerminator);
}

TEST(ShellMessage, PlayerInfoRunsAndNames) {
  // Only the one separator byte behind the id is dropped: the rest is the name.
  auto m =
      As<PlayerInfoMessage>(Decode("\x02"s
                                   "5\t  Two Spaces\n1 2 3 a b 7:x\n-4 -5 -6 cd -1"));
  ASSERT_EQ(m.records.size(), 2u);
  EXPECT_EQ(m.records[0].name, "  Two Spaces");
  EXPECT_EQ(m.records[1].clientId, 7);
  EXPECT_EQ(m.records[1].name, "x");
  EXPECT_EQ(m.records[1].kills, -4);
  EXPECT_EQ(m.records[1].colour, 'c');
  EXPECT_EQ(m.records[1].outline, 'd');

  // 29 characters fit whole; a longer name keeps 29 and the numbers behind
  // its line feed are still read from their place.
  const std::string n29(29, 'a'), n40 = std::string(29, 'b') + "12 13 14 x y";
  // The second name stops at 29 characters, and the rest of its line is skipped. Kills 4 and lives
  // 6 therefore come from the next line, and "12 13 14 x y" is never read as numbers.
  m =
      As<PlayerInfoMessage>(Decode("\x02"s
                                   "1 " +
                                   n29 + "\n1 2 3 a b 2 " + n40 + "\n4 5 6 c d -1"));
  ASSERT_EQ(m.records.size(), 2u);
  EXPECT_EQ(m.records[0].name, n29);
  EXPECT_EQ(m.records[1].name, std::string(29, 'b'));
  EXPECT_EQ(m.records[1].kills, 4);
  EXPECT_EQ(m.records[1].lives, 6);
  EXPECT_EQ(m.end, RunEnd::kTerminator);

  // An empty name is a name.
  m =
      As<PlayerInfoMessage>(Decode("\x02"s
                                   "1 \n0 0 0 a b -1"));
  ASSERT_EQ(m.records.size(), 1u);
  EXPECT_EQ(m.records[0].name, "");
}

struct CutCase {
  std::string block;
  size_t records;
  RunEnd end;
};

class ShellMessageCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(ShellMessageCut, EndsTheRunAndKeepsOnlyWholeRecords) {
  const auto m = As<PlayerInfoMessage>(Decode(GetParam().block));
  EXPECT_EQ(m.records.size(), GetParam().records);
  EXPECT_EQ(m.end, GetParam().end);
}

const std::string kWhole =
    "\x02"s
    "3 Hunter\n12 340 2 ab";
// A record needs every field after its name. Running out of data at any field leaves that record
// out and ends the run as kDataEnded. Text where a number must be, as "two" or "four", ends the
// run as kMalformed.
INSTANTIATE_TEST_SUITE_P(Cases, ShellMessageCut,
                         ::testing::Values(CutCase{"\x02"s, 0, RunEnd::kDataEnded},
                                           CutCase{kWhole, 1, RunEnd::kDataEnded},
                                           CutCase{kWhole + " 4", 1, RunEnd::kDataEnded},
                                           CutCase{kWhole + " 4 ", 1, RunEnd::kDataEnded},
                                           CutCase{kWhole + " 4 Fox", 1, RunEnd::kDataEnded},
                                           CutCase{kWhole + " 4 Fox\n1 2", 1, RunEnd::kDataEnded},
                                           CutCase{kWhole + " 4 Fox\n1 2 3 a", 1, RunEnd::kDataEnded},
                                           CutCase{kWhole + " 4 Fox\n1 2 3 a b", 2, RunEnd::kDataEnded},
                                           CutCase{kWhole + " 4 Fox\n1 two 3 a b -1", 1, RunEnd::kMalformed},
                                           CutCase{kWhole + " four", 1, RunEnd::kMalformed}));

TEST(ShellMessage, SimpleCodes) {
  // An added message with no number, or one that does not read, gives client id 0.
  EXPECT_EQ(As<PlayerAddedMessage>(Decode("\x00"s
                                          "7"))
                .clientId,
            7);
  EXPECT_EQ(As<PlayerAddedMessage>(Decode("\x00"s)).clientId, 0);
  EXPECT_EQ(As<PlayerAddedMessage>(Decode("\x00"s
                                          "junk"))
                .clientId,
            0);
  // A blank before the id and a line feed after it are accepted.
  EXPECT_EQ(As<PlayerRemovedMessage>(Decode("\x01"s
                                            " 12\n"))
                .clientId,
            12);
  EXPECT_EQ(As<PlayerRemovedMessage>(Decode("\x01"s)).clientId, 0);
  // Code 3 ignores whatever follows it.
  As<LevelEndingMessage>(
      Decode("\x03"s
             "whatever"));
  EXPECT_EQ(As<LevelStartedMessage>(Decode("\x04"s
                                           "2"))
                .levelIndex,
            2);
  // With no index, the optional is left empty rather than set to 0.
  EXPECT_FALSE(As<LevelStartedMessage>(Decode("\x04"s)).levelIndex.has_value());
  // The code is a single-character field: white space before it is skipped.
  EXPECT_EQ(As<PlayerAddedMessage>(Decode(" \n\x00"s
                                          "4"))
                .clientId,
            4);
}

TEST(ShellMessage, UnknownCodesEmptyAndNullBlocksAreIgnored) {
  // "0" and "2" are digit characters, not the code bytes 0 and 2, so those blocks are ignored. A
  // blank-only or empty block has no code at all.
  for (const std::string& block : {"\x07"s
                                   "1",
                                   "0"s
                                   "1",
                                   "2"s
                                   "3 x\n1 2 3 a b -1",
                                   "\xff"s, ""s, "   "s}) {
    EXPECT_TRUE(std::holds_alternative<IgnoredMessage>(Decode(block))) << block;
  }
  EXPECT_TRUE(std::holds_alternative<IgnoredMessage>(DecodeShellMessage(nullptr, 10)));
}

TEST(ShellMessage, ConsoleTextTakesRawBytesUpToNulWithinBounds) {
  // Console text is raw: the leading blanks are kept, and the text stops at the NUL.
  EXPECT_EQ(As<ConsoleTextMessage>(Decode("\x05"s
                                          "  hello\n\x00tail"s))
                .text,
            "  hello\n");
  EXPECT_EQ(As<ConsoleTextMessage>(Decode("\x05"s
                                          "no terminator"))
                .text,
            "no terminator");
  EXPECT_EQ(As<ConsoleTextMessage>(Decode("\x05"s)).text, "");
  // No NUL within the first 1024 bytes: at most 1023 bytes are the text.
  EXPECT_EQ(As<ConsoleTextMessage>(Decode("\x05"s + std::string(5000, 'x'))).text, std::string(1023, 'x'));
  EXPECT_EQ(As<ConsoleTextMessage>(Decode("\x05"s + std::string(1023, 'y') + '\0')).text, std::string(1023, 'y'));
  // A NUL beyond the buffer is not looked for.
  EXPECT_EQ(As<ConsoleTextMessage>(Decode("\x05"s + std::string(1030, 'z') + '\0')).text, std::string(1023, 'z'));
}

TEST(ShellMessage, BanPlayersRun) {
  auto m =
      As<BanPlayersMessage>(Decode("\x06"s
                                   "3 9\n4 -1 5"));
  // In "3 9\n4 -1 5", the -1 ends the run and the 5 is not read.
  EXPECT_EQ(m.clientIds, (std::vector<int32_t>{3, 9, 4}));
  EXPECT_EQ(m.end, RunEnd::kTerminator);
  m =
      As<BanPlayersMessage>(Decode("\x06"s
                                   "3 9"));
  EXPECT_EQ(m.clientIds, (std::vector<int32_t>{3, 9}));
  EXPECT_EQ(m.end, RunEnd::kDataEnded);
  m =
      As<BanPlayersMessage>(Decode("\x06"s
                                   "3 x 4 -1"));
  // "x" stops the run as kMalformed, keeping only 3.
  EXPECT_EQ(m.clientIds, (std::vector<int32_t>{3}));
  EXPECT_EQ(m.end, RunEnd::kMalformed);
}

// --- applying decoded messages to the table ---

class PlayerUpdatesTest : public ::testing::Test {
 protected:
  PlayerTable table;
  // Rec fills every field, so the tests can see that each one is copied into the table.
  static PlayerRecord Rec(int32_t id, const char* name, int32_t kills) {
    PlayerRecord r;
    r.clientId = id;
    r.name = name;
    r.kills = kills;
    r.score = kills * 10;
    r.lives = 3;
    r.colour = 2;
    r.outline = 1;
    return r;
  }
};

TEST_F(PlayerUpdatesTest, AddedTwiceReplacesTheRecordAndMovesItToTheHead) {
  ApplyPlayerAdded(table, 1, 100, "<Incoming Player>");
  ApplyPlayerAdded(table, 2, 101, "<Incoming Player>");
  table.Find(1)->kills = 5;
  // Re-adding id 1 resets kills to 0, takes the new join time and puts the record ahead of 2. It
  // returns the stored record.
  CPlayerInfo& again = ApplyPlayerAdded(table, 1, 200, "<Incoming Player>");
  EXPECT_EQ(&again, table.Find(1));
  EXPECT_EQ(again.kills, 0);
  EXPECT_EQ(again.joinTime, 200);
  EXPECT_EQ(again.clientId, 1);
  EXPECT_EQ(again.Name(), "<Incoming Player>");
  const auto rows = table.Snapshot();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].clientId, 1);
}

TEST_F(PlayerUpdatesTest, RemovedReportsWhetherARecordWentAway) {
  ApplyPlayerAdded(table, 4, 0, "x");
  EXPECT_FALSE(ApplyPlayerRemoved(table, 5));
  EXPECT_TRUE(ApplyPlayerRemoved(table, 4));
  EXPECT_EQ(table.Size(), 0u);
}

TEST_F(PlayerUpdatesTest, InfoStopsAtTheFirstIdNotInTheTable) {
  for (int32_t id : {3, 4}) ApplyPlayerAdded(table, id, 0, "<Incoming Player>");
  std::vector<int32_t> seen;
  // The walk stops at 9, which is not in the table, so 4 keeps its placeholder though it comes
  // later. The callback sees only applied records, already updated.
  const size_t applied = ApplyPlayerInfo(table, {Rec(3, "Three", 1), Rec(9, "Nine", 2), Rec(4, "Four", 3)},
                                         [&](int32_t id, const CPlayerInfo& r) {
                                           seen.push_back(id);
                                           EXPECT_EQ(r.Name(), "Three");
                                         });
  EXPECT_EQ(applied, 1u);
  EXPECT_EQ(seen, (std::vector<int32_t>{3}));
  const CPlayerInfo* three = table.Find(3);
  EXPECT_EQ(three->Name(), "Three");
  EXPECT_EQ(three->kills, 1);
  EXPECT_EQ(three->score, 10);
  EXPECT_EQ(three->lives, 3);
  EXPECT_EQ(three->dotColour, 2);
  EXPECT_EQ(three->dotOutlined, 1);
  EXPECT_EQ(table.Find(4)->Name(), "<Incoming Player>");
}

TEST_F(PlayerUpdatesTest, InfoCallbackMayDropThePlayer) {
  for (int32_t id : {3, 4}) ApplyPlayerAdded(table, id, 0, "<Incoming Player>");
  // A kick inside the callback removes the record; the walk goes on safely.
  const size_t applied = ApplyPlayerInfo(table, {Rec(3, "Three", 1), Rec(4, "Four", 2), Rec(3, "Again", 3)},
                                         [&](int32_t id, const CPlayerInfo& r) {
                                           if (id == 3) {
                                             ApplyPlayerRemoved(table, id);
                                             EXPECT_EQ(r.Name(), "Three");
                                           }
                                         });
  EXPECT_EQ(applied, 2u);
  EXPECT_EQ(table.Find(4)->Name(), "Four");
}

TEST_F(PlayerUpdatesTest, BannedIdsStopAtTheFirstUnknown) {
  for (int32_t id : {3, 4}) ApplyPlayerAdded(table, id, 0, "p");
  // {4, 3, 9, 4} stops at 9 and gives {4, 3}; {9, 3} stops at once and gives nothing.
  EXPECT_EQ(BannedIdsInTable(table, {4, 3, 9, 4}), (std::vector<int32_t>{4, 3}));
  EXPECT_TRUE(BannedIdsInTable(table, {9, 3}).empty());
}

}  // namespace
}  // namespace admin_test
