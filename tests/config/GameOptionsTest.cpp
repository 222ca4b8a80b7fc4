#include "config/GameOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ConfigTestSupport.h"

namespace {

using configtest::ExpectedRecord;
using configtest::SameBytes;

struct FieldCase {
  const char* field;
  std::function<void(GameOptions&)> set;
  std::function<void(ExpectedRecord&)> expect;
  std::function<bool(const GameOptions&)> readsBack;
};

// Each setter must land its value at the field's own offset, little-endian,
// touching no other byte; each getter must read the same value back.
TEST(GameOptionsLayout, EverySetterWritesOnlyItsFieldLittleEndian) {
  const FieldCase cases[] = {
      {"serverName", [](GameOptions& r) { r.setServerName("Alpha"); },
       [](ExpectedRecord& e) { e.Text(0, 64, "Alpha"); }, [](const GameOptions& r) { return r.serverName() == "Alpha"; }},
      {"password", [](GameOptions& r) { r.setPassword("pw1"); }, [](ExpectedRecord& e) { e.Text(64, 16, "pw1"); },
       [](const GameOptions& r) { return r.password() == "pw1"; }},
      {"scPassword", [](GameOptions& r) { r.setScPassword("pw2"); }, [](ExpectedRecord& e) { e.Text(80, 16, "pw2"); },
       [](const GameOptions& r) { return r.scPassword() == "pw2"; }},
      {"gameType", [](GameOptions& r) { r.setGameType(0x01020304); }, [](ExpectedRecord& e) { e.I32(96, 0x01020304); },
       [](const GameOptions& r) { return r.gameType() == 0x01020304; }},
      {"filled", [](GameOptions& r) { r.setFilled(1); }, [](ExpectedRecord& e) { e.I32(100, 1); },
       [](const GameOptions& r) { return r.filled() == 1; }},
      {"locked", [](GameOptions& r) { r.setLocked(-2); }, [](ExpectedRecord& e) { e.I32(108, -2); },
       [](const GameOptions& r) { return r.locked() == -2; }},
      {"dedicated", [](GameOptions& r) { r.setDedicated(1); }, [](ExpectedRecord& e) { e.I32(116, 1); },
       [](const GameOptions& r) { return r.dedicated() == 1; }},
      {"lanConnection", [](GameOptions& r) { r.setLanConnection(7); }, [](ExpectedRecord& e) { e.I32(120, 7); },
       [](const GameOptions& r) { return r.lanConnection() == 7; }},
      {"port", [](GameOptions& r) { r.setPort(0xABCD); }, [](ExpectedRecord& e) { e.U8(124, 0xCD).U8(125, 0xAB); },
       [](const GameOptions& r) { return r.port() == 0xABCD; }},
      {"bandwidth", [](GameOptions& r) { r.setBandwidth(16000); }, [](ExpectedRecord& e) { e.I32(128, 16000); },
       [](const GameOptions& r) { return r.bandwidth() == 16000; }},
      {"maxTotalPlayers", [](GameOptions& r) { r.setMaxTotalPlayers(200); }, [](ExpectedRecord& e) { e.U8(133, 200); },
       [](const GameOptions& r) { return r.maxTotalPlayers() == 200; }},
      {"maxPlayers",
       [](GameOptions& r) {
         for (int s = 0; s < 4; ++s) r.setMaxPlayers(s, static_cast<uint8_t>(s + 1));
       },
       [](ExpectedRecord& e) { e.U8(134, 1).U8(135, 2).U8(136, 3).U8(137, 4); },
       [](const GameOptions& r) { return r.maxPlayers(0) == 1 && r.maxPlayers(3) == 4; }},
      {"fragLimit", [](GameOptions& r) { r.setFragLimit(20); }, [](ExpectedRecord& e) { e.U8(138, 20); },
       [](const GameOptions& r) { return r.fragLimit() == 20; }},
      {"scoreLimit", [](GameOptions& r) { r.setScoreLimit(0x1234); }, [](ExpectedRecord& e) { e.U8(140, 0x34).U8(141, 0x12); },
       [](const GameOptions& r) { return r.scoreLimit() == 0x1234; }},
      {"timeLimitSeconds", [](GameOptions& r) { r.setTimeLimitSeconds(900.0f); },
       // 900.0f is 0x44610000
       [](ExpectedRecord& e) { e.U8(146, 0x61).U8(147, 0x44); },
       [](const GameOptions& r) { return r.timeLimitSeconds() == 900.0f; }},
      {"roundLimit", [](GameOptions& r) { r.setRoundLimit(10); }, [](ExpectedRecord& e) { e.U8(148, 10); },
       [](const GameOptions& r) { return r.roundLimit() == 10; }},
      {"lifecycle", [](GameOptions& r) { r.setLifecycle(255); }, [](ExpectedRecord& e) { e.I32(152, 255); },
       [](const GameOptions& r) { return r.lifecycle() == 255; }},
      {"mapNames", [](GameOptions& r) { r.setMapName(0, "A"); r.setMapName(31, "Z"); },
       [](ExpectedRecord& e) { e.U8(156, 'A').U8(156 + 64 * 31, 'Z'); },
       [](const GameOptions& r) { return r.mapName(0) == "A" && r.mapName(31) == "Z" && r.mapName(1).empty(); }},
      {"mapCount", [](GameOptions& r) { r.setMapCount(32); }, [](ExpectedRecord& e) { e.U8(2204, 32); },
       [](const GameOptions& r) { return r.mapCount() == 32; }},
      {"races and lives",
       [](GameOptions& r) {
         r.setHunterRace(1), r.setPreyRace(2), r.setHunterRatio(3), r.setSurvivorRace(4), r.setMutateRace(5);
         r.setDefenderRace(6), r.setDefenderLives(7), r.setAttackerRace(8), r.setAttackerLives(9);
       },
       [](ExpectedRecord& e) {
         for (size_t i = 0; i < 9; ++i) e.U8(2205 + i, static_cast<uint8_t>(i + 1));
       },
       [](const GameOptions& r) { return r.hunterRace() == 1 && r.mutateRace() == 5 && r.attackerLives() == 9; }},
      {"factors",
       [](GameOptions& r) { r.setSpeed(1.0f), r.setRespawnSpeed(2.0f), r.setDamageScale(-1.0f); },
       // 1.0f = 0x3F800000, 2.0f = 0x40000000, -1.0f = 0xBF800000
       [](ExpectedRecord& e) { e.U8(2218, 0x80).U8(2219, 0x3F).U8(2223, 0x40).U8(2226, 0x80).U8(2227, 0xBF); },
       [](const GameOptions& r) { return r.speed() == 1.0f && r.respawnSpeed() == 2.0f && r.damageScale() == -1.0f; }},
      {"preferences",
       [](GameOptions& r) {
         r.setLocationDamage(1), r.setFriendlyFire(2), r.setFriendlyNames(3), r.setMaskLoss(4), r.setClassWeapons(5);
         r.setExosuit(6), r.setQueenMolt(7);
       },
       [](ExpectedRecord& e) {
         e.I32(2228, 1).I32(2232, 2).I32(2236, 3).I32(2240, 4).I32(2244, 5).U8(2248, 6).U8(2249, 7);
       },
       [](const GameOptions& r) { return r.friendlyNames() == 3 && r.classWeapons() == 5 && r.queenMolt() == 7; }},
      {"score pairs", [](GameOptions& r) { r.setScorePair(0, -5, 9); r.setScorePair(31, 192, 255); },
       [](ExpectedRecord& e) { e.Score(0, -5, 9).Score(31, 192, 255); },
       [](const GameOptions& r) {
         return r.scoreClass(0) == -5 && r.scoreValue(0) == 9 && r.scoreClass(31) == 192 && r.scoreValue(31) == 255;
       }},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.field);
    GameOptions record;
    c.set(record);
    ExpectedRecord expected;
    c.expect(expected);
    EXPECT_TRUE(SameBytes(expected, record.data()));
    EXPECT_TRUE(c.readsBack(record));
  }
}

TEST(GameOptionsLayout, SizeIsTheEngineRecordSize) {
  GameOptions record;
  EXPECT_EQ(GameOptions::size(), 2412u);
  EXPECT_EQ(record.bytes().size(), 2412u);
  EXPECT_TRUE(SameBytes(ExpectedRecord{}, record.data()));  // zero-filled
}

// Long texts are cut to leave the terminator; nothing spills into the
// neighbouring field, and a shorter text clears what a longer one left.
TEST(GameOptionsLayout, TextsAreCutToTheirFieldAndNeverSpill) {
  GameOptions record;
  record.setPassword(std::string(40, 'p'));
  record.setMapName(31, std::string(100, 'm'));
  record.setMapName(0, std::string(100, 'x'));
  record.setMapName(0, "short");
  record.setServerName(std::string(70, 'n'));

  ExpectedRecord expected;
  expected.Text(0, 64, std::string(63, 'n')).Text(64, 16, std::string(15, 'p'));
  expected.Map(0, "short").Map(31, std::string(63, 'm'));
  EXPECT_TRUE(SameBytes(expected, record.data()));
  EXPECT_EQ(record.serverName().size(), 63u);
  EXPECT_EQ(record.mapCount(), 0);  // the byte right after slot 31
}

TEST(GameOptionsLayout, OutOfRangeSlotsAreIgnored) {
  GameOptions record;
  record.setMapName(-1, "x");
  record.setMapName(32, "x");
  record.setScorePair(32, 1, 1);
  record.setScorePair(-1, 1, 1);
  record.setMaxPlayers(4, 1);
  EXPECT_TRUE(SameBytes(ExpectedRecord{}, record.data()));
  EXPECT_EQ(record.mapName(32), "");
  EXPECT_EQ(record.scoreClass(32), 0);
}

}  // namespace
