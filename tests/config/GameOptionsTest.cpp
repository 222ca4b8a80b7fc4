/*
 * Checks that GameOptions keeps a zero-filled 2412-byte record in which each field sits at a fixed
 * offset in little-endian order. The table-driven test applies each FieldCase's setter to a fresh
 * record. It then builds the expected bytes on an ExpectedRecord that starts all zero, compares
 * the whole record with SameBytes, and reads the values back through the getters. The later tests
 * cover the size, cutting texts to their field with the last byte kept for the terminator, and
 * ignoring slot indexes outside a table.
 */
#include "config/GameOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ConfigTestSupport.h"

namespace config_test {

namespace {

using config_test::ExpectedRecord;
using config_test::SameBytes;

// One row of the layout table: field only labels failures through SCOPED_TRACE, and the callbacks
// run as set, then expect, then readsBack on the same record.
struct FieldCase {
  const char* field;
  std::function<void(config::GameOptions&)> set;
  std::function<void(ExpectedRecord&)> expect;
  std::function<bool(const config::GameOptions&)> readsBack;
};

// Each setter must land its value at the field's own offset, little-endian,
// touching no other byte; each getter must read the same value back.
TEST(GameOptionsLayout, EverySetterWritesOnlyItsFieldLittleEndian) {
  // Offsets that no row names, such as 104 to 107 between filled and locked, must stay zero, so a
  // setter that spills fails the byte comparison. Values have distinct bytes where order matters:
  // port 0xABCD must give 0xCD at 124 and 0xAB at 125.
  const FieldCase cases[] = {
      {"serverName", [](config::GameOptions& r) { r.SetServerName("Alpha"); },
       [](ExpectedRecord& e) { e.Text(0, 64, "Alpha"); },
       [](const config::GameOptions& r) { return r.ServerName() == "Alpha"; }},
      {"password", [](config::GameOptions& r) { r.SetPassword("pw1"); },
       [](ExpectedRecord& e) { e.Text(64, 16, "pw1"); },
       [](const config::GameOptions& r) { return r.Password() == "pw1"; }},
      {"scPassword", [](config::GameOptions& r) { r.SetScPassword("pw2"); },
       [](ExpectedRecord& e) { e.Text(80, 16, "pw2"); },
       [](const config::GameOptions& r) { return r.ScPassword() == "pw2"; }},
      {"gameType", [](config::GameOptions& r) { r.SetGameType(0x01020304); },
       [](ExpectedRecord& e) { e.I32(96, 0x01020304); },
       [](const config::GameOptions& r) { return r.GameType() == 0x01020304; }},
      {"filled", [](config::GameOptions& r) { r.SetFilled(1); }, [](ExpectedRecord& e) { e.I32(100, 1); },
       [](const config::GameOptions& r) { return r.Filled() == 1; }},
      {"locked", [](config::GameOptions& r) { r.SetLocked(-2); }, [](ExpectedRecord& e) { e.I32(108, -2); },
       [](const config::GameOptions& r) { return r.Locked() == -2; }},
      {"dedicated", [](config::GameOptions& r) { r.SetDedicated(1); }, [](ExpectedRecord& e) { e.I32(116, 1); },
       [](const config::GameOptions& r) { return r.Dedicated() == 1; }},
      {"lanConnection", [](config::GameOptions& r) { r.SetLanConnection(7); }, [](ExpectedRecord& e) { e.I32(120, 7); },
       [](const config::GameOptions& r) { return r.LanConnection() == 7; }},
      {"port", [](config::GameOptions& r) { r.SetPort(0xABCD); },
       [](ExpectedRecord& e) { e.U8(124, 0xCD).U8(125, 0xAB); },
       [](const config::GameOptions& r) { return r.Port() == 0xABCD; }},
      {"bandwidth", [](config::GameOptions& r) { r.SetBandwidth(16000); }, [](ExpectedRecord& e) { e.I32(128, 16000); },
       [](const config::GameOptions& r) { return r.Bandwidth() == 16000; }},
      {"maxTotalPlayers", [](config::GameOptions& r) { r.SetMaxTotalPlayers(200); },
       [](ExpectedRecord& e) { e.U8(133, 200); },
       [](const config::GameOptions& r) { return r.MaxTotalPlayers() == 200; }},
      {"maxPlayers",
       [](config::GameOptions& r) {
         // Slots 0 to 3 get 1 to 4, so bytes 134 to 137 each hold a different value and a slot
         // written to the wrong byte shows.
         for (int s = 0; s < 4; ++s) r.SetMaxPlayers(s, static_cast<uint8_t>(s + 1));
       },
       [](ExpectedRecord& e) { e.U8(134, 1).U8(135, 2).U8(136, 3).U8(137, 4); },
       [](const config::GameOptions& r) { return r.MaxPlayers(0) == 1 && r.MaxPlayers(3) == 4; }},
      {"fragLimit", [](config::GameOptions& r) { r.SetFragLimit(20); }, [](ExpectedRecord& e) { e.U8(138, 20); },
       [](const config::GameOptions& r) { return r.FragLimit() == 20; }},
      {"scoreLimit", [](config::GameOptions& r) { r.SetScoreLimit(0x1234); },
       [](ExpectedRecord& e) { e.U8(140, 0x34).U8(141, 0x12); },
       [](const config::GameOptions& r) { return r.ScoreLimit() == 0x1234; }},
      {"timeLimitSeconds", [](config::GameOptions& r) { r.SetTimeLimitSeconds(900.0f); },
       // 900.0f is 0x44610000
       [](ExpectedRecord& e) { e.U8(146, 0x61).U8(147, 0x44); },
       [](const config::GameOptions& r) { return r.TimeLimitSeconds() == 900.0f; }},
      {"roundLimit", [](config::GameOptions& r) { r.SetRoundLimit(10); }, [](ExpectedRecord& e) { e.U8(148, 10); },
       [](const config::GameOptions& r) { return r.RoundLimit() == 10; }},
      {"lifecycle", [](config::GameOptions& r) { r.SetLifecycle(255); }, [](ExpectedRecord& e) { e.I32(152, 255); },
       [](const config::GameOptions& r) { return r.Lifecycle() == 255; }},
      {"mapNames",
       [](config::GameOptions& r) {
         // Map names are 64-byte slots from offset 156: slot 31 starts at 156 + 64 * 31 = 2140 and
         // ends at 2203, just before the map count at 2204.
         r.SetMapName(0, "A");
         r.SetMapName(31, "Z");
       },
       [](ExpectedRecord& e) { e.U8(156, 'A').U8(156 + 64 * 31, 'Z'); },
       [](const config::GameOptions& r) {
         // The empty slot 1 shows that writing the two end slots left the slots between them
         // alone.
         return r.MapName(0) == "A" && r.MapName(31) == "Z" && r.MapName(1).empty();
       }},
      {"mapCount", [](config::GameOptions& r) { r.SetMapCount(32); }, [](ExpectedRecord& e) { e.U8(2204, 32); },
       [](const config::GameOptions& r) { return r.MapCount() == 32; }},
      {"races and lives",
       [](config::GameOptions& r) {
         // The comma operator only sequences the calls; the nine one-byte fields lie in call order
         // at 2205 to 2213, so value i + 1 lands at 2205 + i, e.g. attacker lives 9 at 2213.
         r.SetHunterRace(1), r.SetPreyRace(2), r.SetHunterRatio(3), r.SetSurvivorRace(4), r.SetMutateRace(5);
         r.SetDefenderRace(6), r.SetDefenderLives(7), r.SetAttackerRace(8), r.SetAttackerLives(9);
       },
       [](ExpectedRecord& e) {
         for (size_t i = 0; i < 9; ++i) e.U8(2205 + i, static_cast<uint8_t>(i + 1));
       },
       [](const config::GameOptions& r) {
         return r.HunterRace() == 1 && r.MutateRace() == 5 && r.AttackerLives() == 9;
       }},
      {"factors", [](config::GameOptions& r) { r.SetSpeed(1.0f), r.SetRespawnSpeed(2.0f), r.SetDamageScale(-1.0f); },
       // 1.0f = 0x3F800000, 2.0f = 0x40000000, -1.0f = 0xBF800000
       [](ExpectedRecord& e) { e.U8(2218, 0x80).U8(2219, 0x3F).U8(2223, 0x40).U8(2226, 0x80).U8(2227, 0xBF); },
       [](const config::GameOptions& r) {
         // Only the high bytes of each float are nonzero, so bytes 2218-2219 (speed), 2223
         // (respawn speed) and 2226-2227 (damage scale) are marked; the rest of 2216 to 2227 stays
         // zero.
         return r.Speed() == 1.0f && r.RespawnSpeed() == 2.0f && r.DamageScale() == -1.0f;
       }},
      {"preferences",
       [](config::GameOptions& r) {
         // Five preferences are four-byte ints at 2228 to 2247, four apart; exosuit and queen molt
         // are single bytes at 2248 and 2249.
         r.SetLocationDamage(1), r.SetFriendlyFire(2), r.SetFriendlyNames(3), r.SetMaskLoss(4), r.SetClassWeapons(5);
         r.SetExosuit(6), r.SetQueenMolt(7);
       },
       [](ExpectedRecord& e) {
         e.I32(2228, 1).I32(2232, 2).I32(2236, 3).I32(2240, 4).I32(2244, 5).U8(2248, 6).U8(2249, 7);
       },
       [](const config::GameOptions& r) {
         return r.FriendlyNames() == 3 && r.ClassWeapons() == 5 && r.QueenMolt() == 7;
       }},
      {"score pairs",
       [](config::GameOptions& r) {
         // Slots 0 and 31 are the two ends of the 32-entry score table; classes -5 and 192 check
         // values below zero and above 127.
         r.SetScorePair(0, -5, 9);
         r.SetScorePair(31, 192, 255);
       },
       [](ExpectedRecord& e) { e.Score(0, -5, 9).Score(31, 192, 255); },
       [](const config::GameOptions& r) {
         return r.ScoreClass(0) == -5 && r.ScoreValue(0) == 9 && r.ScoreClass(31) == 192 && r.ScoreValue(31) == 255;
       }},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.field);
    config::GameOptions record;
    c.set(record);
    ExpectedRecord expected;
    c.expect(expected);
    // The whole expected image is compared, so a write outside the field fails here even when the
    // getter still reads back correctly.
    EXPECT_TRUE(SameBytes(expected, record.data()));
    EXPECT_TRUE(c.readsBack(record));
  }
}

TEST(GameOptionsLayout, SizeIsTheEngineRecordSize) {
  config::GameOptions record;
  EXPECT_EQ(config::GameOptions::Size(), 2412u);
  EXPECT_EQ(record.Bytes().size(), 2412u);
  EXPECT_TRUE(SameBytes(ExpectedRecord{}, record.data()));  // zero-filled
}

// Long texts are cut to leave the terminator; nothing spills into the
// neighbouring field, and a shorter text clears what a longer one left.
TEST(GameOptionsLayout, TextsAreCutToTheirFieldAndNeverSpill) {
  // Order matters: the password is set before the 70-character server name, so a name running past
  // its 64 bytes would overwrite the password. Slot 0 is filled with 100 x's before "short", so
  // any x left after the new terminator would show.
  config::GameOptions record;
  record.SetPassword(std::string(40, 'p'));
  record.SetMapName(31, std::string(100, 'm'));
  record.SetMapName(0, std::string(100, 'x'));
  record.SetMapName(0, "short");
  record.SetServerName(std::string(70, 'n'));

  ExpectedRecord expected;
  // A 64-byte field keeps 63 characters and a 16-byte field keeps 15, with the last byte left for
  // the terminator.
  expected.Text(0, 64, std::string(63, 'n')).Text(64, 16, std::string(15, 'p'));
  expected.Map(0, "short").Map(31, std::string(63, 'm'));
  EXPECT_TRUE(SameBytes(expected, record.data()));
  EXPECT_EQ(record.ServerName().size(), 63u);
  EXPECT_EQ(record.MapCount(), 0);  // the byte right after slot 31
}

// Indexes -1 and 32 lie just outside the 32-slot map and score tables, and 4 lies outside the four
// max-player slots; none may write, and reads there give the empty value.
TEST(GameOptionsLayout, OutOfRangeSlotsAreIgnored) {
  config::GameOptions record;
  record.SetMapName(-1, "x");
  record.SetMapName(32, "x");
  record.SetScorePair(32, 1, 1);
  record.SetScorePair(-1, 1, 1);
  record.SetMaxPlayers(4, 1);
  EXPECT_TRUE(SameBytes(ExpectedRecord{}, record.data()));
  EXPECT_EQ(record.MapName(32), "");
  EXPECT_EQ(record.ScoreClass(32), 0);
}

}  // namespace

}  // namespace config_test
