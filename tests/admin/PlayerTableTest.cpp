/*
 * Checks PlayerTable, which owns CPlayerInfo records keyed by the low 16 bits of the client id. It
 * lists the records bucket by bucket, newest first within a bucket. Player builds a record, and
 * Order reads the ids back through Snapshot, the copy that the tests compare. The last tests cover
 * fixed-size name fields, which are cut rather than overrun, and the mapping of ids 1 to 16 onto
 * slot indexes 0 to 15.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "admin/PlayerTable.h"

namespace admin_test {
using namespace admin;
namespace {

std::unique_ptr<CPlayerInfo> Player(int32_t id, const char* name = "") {
  auto p = std::make_unique<CPlayerInfo>();
  p->clientId = id;
  p->SetName(name);
  return p;
}

std::vector<int32_t> Order(const PlayerTable& t) {
  std::vector<int32_t> ids;
  for (const CPlayerInfo& p : t.Snapshot()) ids.push_back(p.clientId);
  return ids;
}

TEST(PlayerTable, IdsOneToFifteenListNewestFirstAndSixteenAfterThem) {
  PlayerTable t;
  for (int32_t id = 1; id <= 16; ++id) t.Set(id, Player(id));
  // Ids 1 to 15 share the first bucket and go in rising order, so newest first gives 15 down to 1.
  // Id 16 sits in the next bucket and follows them.
  EXPECT_EQ(Order(t), (std::vector<int32_t>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 16}));
  EXPECT_EQ(t.Size(), 16u);
}

TEST(PlayerTable, OrderFollowsBucketsOfTheHighKeyBits) {
  PlayerTable t;
  // 272 = 17 * 16 shares bucket 0 with the small ids; 16 and 31 share bucket 1.
  for (int32_t id : {31, 2, 272, 16, 33, 1}) t.Set(id, Player(id));
  // The first bucket got 2, 272 and 1 in that order, so it lists 1, 272, 2. The next bucket got 31
  // then 16, so it lists 16, 31. Id 33 comes last.
  EXPECT_EQ(Order(t), (std::vector<int32_t>{1, 272, 2, 16, 31, 33}));
}

TEST(PlayerTable, KeyIsTheLowSixteenBitsOfTheId) {
  PlayerTable t;
  t.Set(3, Player(3, "three"));
  // 0x10003 and 0x30003 differ from 3 only above bit 15, so they find and remove the same record;
  // -1 is kept under key 0xFFFF.
  ASSERT_NE(t.Find(0x10003), nullptr);
  EXPECT_EQ(t.Find(0x10003)->Name(), "three");
  EXPECT_TRUE(t.Remove(0x30003));
  EXPECT_EQ(t.Size(), 0u);
  t.Set(-1, Player(-1));
  EXPECT_TRUE(t.Contains(0xFFFF));
}

TEST(PlayerTable, ReplacingKeepsThePlaceAndOwnsTheNewRecord) {
  PlayerTable t;
  for (int32_t id : {1, 2, 3}) t.Set(id, Player(id));
  // Set returns the stored record. Replacing id 2 keeps its place between 3 and 1 instead of
  // moving it to the head.
  CPlayerInfo* stored = t.Set(2, Player(2, "new"));
  EXPECT_EQ(t.Find(2), stored);
  EXPECT_EQ(t.Find(2)->Name(), "new");
  EXPECT_EQ(Order(t), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(t.Size(), 3u);
}

TEST(PlayerTable, RemovingKeepsTheOrderOfTheRestAndReportsMisses) {
  PlayerTable t;
  for (int32_t id : {1, 2, 3, 4, 16}) t.Set(id, Player(id));
  EXPECT_TRUE(t.Remove(3));
  EXPECT_FALSE(t.Remove(3));
  EXPECT_FALSE(t.Remove(9));
  // The order before the removal was 4, 3, 2, 1, 16; dropping 3 leaves the others as they were.
  EXPECT_EQ(Order(t), (std::vector<int32_t>{4, 2, 1, 16}));
  // A removed id that comes back is new again: it goes to the head.
  EXPECT_TRUE(t.Remove(1));
  t.Set(1, Player(1));
  EXPECT_EQ(Order(t), (std::vector<int32_t>{1, 4, 2, 16}));
  EXPECT_EQ(t.Size(), 4u);
  t.Clear();
  EXPECT_EQ(t.Size(), 0u);
  EXPECT_TRUE(t.Snapshot().empty());
  EXPECT_EQ(t.Find(4), nullptr);
}

TEST(PlayerTable, SnapshotCopiesEveryFieldAndSkipsEmptyValues) {
  PlayerTable t;
  auto p = Player(5, "Hunter");
  p->kills = 12;
  p->score = 340;
  p->lives = 2;
  p->dotColour = 3;
  p->dotOutlined = 1;
  p->joinTime = 1700000000;
  t.Set(5, std::move(p));
  // A null record set under id 6 is left out of the snapshot.
  t.Set(6, nullptr);
  const auto rows = t.Snapshot();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name(), "Hunter");
  EXPECT_EQ(rows[0].kills, 12);
  EXPECT_EQ(rows[0].score, 340);
  EXPECT_EQ(rows[0].lives, 2);
  EXPECT_EQ(rows[0].dotColour, 3);
  EXPECT_EQ(rows[0].dotOutlined, 1);
  EXPECT_EQ(rows[0].joinTime, 1700000000);
}

TEST(PlayerRecords, FixedFieldsAreCutNeverOverrun) {
  CPlayerInfo p;
  EXPECT_EQ(p.clientId, -1);
  // A name holds at most 29 characters. Longer input is cut to 29, and a NUL inside the view ends
  // the name.
  p.SetName(std::string(29, 'a'));
  EXPECT_EQ(p.Name(), std::string(29, 'a'));
  p.SetName(std::string(40, 'b'));
  EXPECT_EQ(p.Name(), std::string(29, 'b'));
  p.SetName(std::string_view("ab\0cd", 5));
  EXPECT_EQ(p.Name(), "ab");

  // CopyField keeps room for the terminating NUL, so a 4-byte array holds 3 characters.
  char small[4];
  CopyField(small, "abcdef");
  EXPECT_EQ(FieldText(small), "abc");
}

TEST(PlayerRecords, OnlyIdsOneToSixteenHaveASlot) {
  // A slot index is the id minus one. 65537 has a low 16-bit key of 1 but still gets no slot, so
  // the slot check looks at the whole id.
  EXPECT_EQ(SlotIndexForClient(1), 0u);
  EXPECT_EQ(SlotIndexForClient(16), 15u);
  for (int32_t id : {0, -1, 17, 65537, INT32_MIN, INT32_MAX}) {
    EXPECT_FALSE(SlotIndexForClient(id).has_value()) << id;
  }
}

}  // namespace
}  // namespace admin_test
