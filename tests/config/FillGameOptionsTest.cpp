/*
 * Checks FillGameOptions, which writes ServerOptions into the fixed GameOptions record. Each case
 * fills a fresh record from configured options and compares its bytes with an ExpectedRecord image
 * built at literal offsets; SameBytes names every differing offset. The cases cover several rules.
 * Each game type writes only its own group's fields, and settings and preferences pass through.
 * Empty texts fall back to the defaults, and an unknown type leaves the record all zero. Oversized
 * lists are cut to what the record holds.
 */
#include "config/FillGameOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ConfigTestSupport.h"

namespace config_test {

namespace {

using config_test::ExpectedRecord;
using config_test::SameBytes;

// A case pairs the changes made to default options with a builder for the record those options
// must produce.
struct FillCase {
  const char* what;
  std::function<void(config::ServerOptions&)> configure;
  std::function<ExpectedRecord()> expected;
};

// Each game type fills its own limit fields and leaves every other type's
// fields zero; checked against records written at literal offsets.
TEST(FillGameOptions, EachGameTypeFillsExactlyItsFields) {
  const FillCase cases[] = {
      {"deathmatch with two maps, all defaults",
       [](config::ServerOptions& o) {
         o.deathmatch.maps = {"Worlds\\Multi\\DM\\Tower", "Worlds\\Multi\\DM\\Docks"};
       },
       [] {
         // Default options fill the Deathmatch group. The byte at 2204 equals the number of maps
         // written in every case, here 2.
         auto e = ExpectedRecord::Filled(1);
         e.U8(133, 8).U8(134, 4).U8(135, 4).U8(136, 4).U8(137, 4).U8(138, 20).U16(140, 500).F32(144, 900.0f);
         e.Map(0, "Worlds\\Multi\\DM\\Tower").Map(1, "Worlds\\Multi\\DM\\Docks").U8(2204, 2);
         return e;
       }},
      {"team deathmatch uses its own group",
       [](config::ServerOptions& o) {
         o.gameType = 2;
         // These Deathmatch maps must not appear, because with type 2 only the TeamDeathmatch
         // group is written.
         o.deathmatch.maps = {"Worlds\\Multi\\DM\\Ignored"};
         o.teamDeathmatch.maxTotalPlayers = 32;
         o.teamDeathmatch.maxPlayers = {1, 2, 3, 4};
         o.teamDeathmatch.fragLimit = 30;
         o.teamDeathmatch.scoreLimit = 4464;
         // The time limit is written as a float 60 times the option, so 255 gives 15300.0f at
         // offset 144.
         o.teamDeathmatch.timeLimit = 255;
         o.teamDeathmatch.lifecycle = 200;
         o.teamDeathmatch.maps = {"Worlds\\Multi\\TDM\\Bridge"};
       },
       [] {
         auto e = ExpectedRecord::Filled(2);
         e.U8(133, 32).U8(134, 1).U8(135, 2).U8(136, 3).U8(137, 4).U8(138, 30).U16(140, 4464);
         e.F32(144, 15300.0f).I32(152, 200).Map(0, "Worlds\\Multi\\TDM\\Bridge").U8(2204, 1);
         return e;
       }},
      {"hunt",
       [](config::ServerOptions& o) {
         o.gameType = 3;
         o.hunt.maps = {"Worlds\\Multi\\Hunt\\Jungle"};
       },
       [] {
         auto e = ExpectedRecord::Filled(3);
         e.U8(133, 8).U8(138, 20).F32(144, 900.0f).U8(2205, 2).U8(2206, 1).U8(2207, 2);
         e.Map(0, "Worlds\\Multi\\Hunt\\Jungle").U8(2204, 1);
         return e;
       }},
      {"survivor skips empty map names",
       [](config::ServerOptions& o) {
         o.gameType = 4;
         // The two empty names are skipped and the other three are packed into slots 0 to 2, so
         // the map count is 3, not 5.
         o.survivor.maps = {"Worlds\\Multi\\SV\\One", "", "Worlds\\Multi\\SV\\Three", "", "Worlds\\Multi\\SV\\Five"};
       },
       [] {
         auto e = ExpectedRecord::Filled(4);
         e.U8(133, 8).U16(140, 1500).F32(144, 300.0f).U8(148, 5).U8(2208, 1).U8(2209, 0);
         e.Map(0, "Worlds\\Multi\\SV\\One").Map(1, "Worlds\\Multi\\SV\\Three").Map(2, "Worlds\\Multi\\SV\\Five");
         e.U8(2204, 3);
         return e;
       }},
      {"overrun",
       [](config::ServerOptions& o) {
         o.gameType = 5;
         o.overrun.maps = {"Worlds\\Multi\\OR\\Base"};
       },
       [] {
         auto e = ExpectedRecord::Filled(5);
         e.U8(133, 8).U8(148, 5).F32(144, 300.0f).U8(2210, 3).U8(2211, 1).U8(2212, 0).U8(2213, 2);
         e.Map(0, "Worlds\\Multi\\OR\\Base").U8(2204, 1);
         return e;
       }},
      {"evacuation defaults differ from overrun",
       [](config::ServerOptions& o) {
         o.gameType = 6;
         o.evac.maps = {"Worlds\\Multi\\EV\\Port"};
       },
       [] {
         auto e = ExpectedRecord::Filled(6);
         e.U8(133, 8).U8(148, 10).F32(144, 120.0f).U8(2210, 1).U8(2211, 1).U8(2212, 0).U8(2213, 3);
         e.Map(0, "Worlds\\Multi\\EV\\Port").U8(2204, 1);
         return e;
       }},
      {"settings and preferences pass through; port keeps the low 16 bits",
       [](config::ServerOptions& o) {
         o.serverName = "Night Server";
         o.password = "secret";
         o.scPassword = "admin";
         // 27888 + 65536 keeps its low 16 bits, which are 27888, while bandwidth -1 is written
         // unchanged as a 32-bit value.
         o.portId = 27888 + 65536;
         o.bandwidth = -1;
         o.locked = 1;
         o.dedicated = 0;
         o.lanConnection = 1;
         o.speed = 1.5f;
         o.respawnSpeed = 0.5f;
         o.damageScale = 2.0f;
         o.locationDamage = 0;
         o.friendlyFire = 0;
         o.friendlyNames = 1;
         o.maskLoss = 0;
         o.classWeapons = 1;
         o.exosuit = 1;
         o.queenMolt = 2;
         o.deathmatch.maps = {"M"};
       },
       [] {
         // Starts from an empty record rather than Filled, because the name, passwords and flags
         // all differ from the defaults.
         ExpectedRecord e;
         e.Text(0, 64, "Night Server").Text(64, 16, "secret").Text(80, 16, "admin");
         e.I32(96, 1).I32(100, 1).I32(108, 1).I32(116, 0).I32(120, 1).U16(124, 27888).I32(128, -1);
         e.F32(2216, 1.5f).F32(2220, 0.5f).F32(2224, 2.0f);
         e.I32(2228, 0).I32(2232, 0).I32(2236, 1).I32(2240, 0).I32(2244, 1).U8(2248, 1).U8(2249, 2);
         e.U8(133, 8).U8(134, 4).U8(135, 4).U8(136, 4).U8(137, 4).U8(138, 20).U16(140, 500).F32(144, 900.0f);
         e.Map(0, "M").U8(2204, 1);
         return e;
       }},
      {"empty name and passwords fall back to the defaults",
       [](config::ServerOptions& o) {
         // The empty texts are replaced by the default name and password, so the record matches
         // Filled(5). With no maps, the count at 2204 stays 0.
         o.serverName.clear();
         o.password.clear();
         o.scPassword.clear();
         o.gameType = 5;
       },
       [] {
         auto e = ExpectedRecord::Filled(5);
         e.U8(133, 8).U8(148, 5).F32(144, 300.0f).U8(2210, 3).U8(2211, 1).U8(2213, 2);
         return e;
       }},
      {"score pairs in ascending class order, unused positions zero",
       [](config::ServerOptions& o) {
         o.gameType = 3;
         // Pairs are written in ascending class order, class 2 before class 7, and positions 2 to
         // 31 stay zero.
         o.classScores = {{7, 1}, {2, 5}};
       },
       [] {
         auto e = ExpectedRecord::Filled(3);
         e.U8(133, 8).U8(138, 20).F32(144, 900.0f).U8(2205, 2).U8(2206, 1).U8(2207, 2);
         e.Score(0, 2, 5).Score(1, 7, 1);
         return e;
       }},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    config::ServerOptions options;
    c.configure(options);
    config::GameOptions record;
    config::FillGameOptions(options, record);
    EXPECT_TRUE(SameBytes(c.expected(), record.data()));
  }
}

// Types 0, 7 and 255 match no group, so the record must stay entirely zero, even the name and
// passwords that every known type writes.
TEST(FillGameOptions, UnknownGameTypeWritesNothing) {
  for (int type : {0, 7, 255}) {
    SCOPED_TRACE(type);
    config::ServerOptions options;
    options.gameType = static_cast<uint8_t>(type);
    options.deathmatch.maps = {"Worlds\\Multi\\DM\\Tower"};
    config::GameOptions record;
    config::FillGameOptions(options, record);
    EXPECT_TRUE(SameBytes(ExpectedRecord{}, record.data()));
  }
}

// Lists the record cannot hold whole: the first 32 usable map names, a map
// name cut to 63 characters, the first 32 score pairs by class number.
TEST(FillGameOptions, OversizedListsKeepWhatFitsInOrder) {
  config::ServerOptions options;
  options.gameType = 2;
  // The empty first name is skipped, and the 93-character second name is cut to its first 63 (13 W
  // and 50 L) in slot 0. Map1 to Map31 fill slots 1 to 31, and Map32 to Map39 find no slot, so the
  // count is 32.
  options.teamDeathmatch.maps.push_back("");
  options.teamDeathmatch.maps.push_back(std::string(13, 'W') + std::string(80, 'L'));
  for (int i = 1; i < 40; ++i) options.teamDeathmatch.maps.push_back("Map" + std::to_string(i));
  // This gives 111 classes, from 100 down to -10, each scoring its class plus 20. Only the 32
  // lowest, -10 to 21, are written, so position 0 holds class -10 with score 10.
  for (int c = 100; c >= -10; --c) options.classScores[c] = static_cast<uint8_t>(c + 20);

  config::GameOptions record;
  config::FillGameOptions(options, record);

  auto e = ExpectedRecord::Filled(2);
  e.U8(133, 8).U8(134, 4).U8(135, 4).U8(136, 4).U8(137, 4).U8(138, 20).U16(140, 500).F32(144, 900.0f);
  e.Map(0, std::string(13, 'W') + std::string(50, 'L'));
  for (int slot = 1; slot < 32; ++slot) e.Map(slot, "Map" + std::to_string(slot));
  e.U8(2204, 32);
  // Position pos holds class pos - 10 with score (pos - 10) + 20, that is pos + 10.
  for (int pos = 0; pos < 32; ++pos) e.Score(pos, pos - 10, static_cast<uint8_t>(pos + 10));
  EXPECT_TRUE(SameBytes(e, record.data()));
}

}  // namespace

}  // namespace config_test
