/*
 * Checks the ServerOptions defaults for the common settings and for each game-type group. It also
 * checks that the built-in default password is non-empty and no longer than kPasswordMax. Finally
 * it checks that SelectedMaps returns the map list of the group the game type names, or null for
 * any type outside 1 to 6.
 */
#include "config/ServerOptions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ConfigTestSupport.h"

namespace config_test {

namespace {

TEST(ServerOptions, FreshOptionsCarryTheBuiltInDefaults) {
  const config::ServerOptions o;
  EXPECT_EQ(o.serverName, "Kormoth 2");
  EXPECT_EQ(o.password, config_test::kDocumentedDefaultPassword);
  EXPECT_EQ(o.scPassword, config_test::kDocumentedDefaultPassword);
  EXPECT_EQ(o.gameType, 1);
  EXPECT_EQ(o.portId, 27888);
  EXPECT_EQ(o.bandwidth, 16000);
  EXPECT_EQ(o.locked, 0);
  EXPECT_EQ(o.dedicated, 0);
  EXPECT_EQ(o.lanConnection, 0);
  EXPECT_EQ(o.speed, 1.0f);
  EXPECT_EQ(o.respawnSpeed, 1.0f);
  EXPECT_EQ(o.damageScale, 1.0f);
  EXPECT_EQ(o.locationDamage, 1);
  EXPECT_EQ(o.friendlyFire, 1);
  EXPECT_EQ(o.friendlyNames, 0);
  EXPECT_EQ(o.maskLoss, 1);
  EXPECT_EQ(o.classWeapons, 0);
  EXPECT_EQ(o.exosuit, 0);
  EXPECT_EQ(o.queenMolt, 0);
  EXPECT_TRUE(o.classScores.empty());

  const config::DeathmatchOptions& dm = o.deathmatch;
  EXPECT_EQ(dm.maxTotalPlayers, 8);
  EXPECT_EQ(dm.maxPlayers, (std::array<uint8_t, 4>{4, 4, 4, 4}));
  EXPECT_EQ(dm.fragLimit, 20);
  EXPECT_EQ(dm.scoreLimit, 500);
  EXPECT_EQ(dm.timeLimit, 15);
  EXPECT_EQ(dm.lifecycle, 0);
  // Team deathmatch starts with exactly the deathmatch values, compared through the group's
  // equality operator rather than field by field.
  EXPECT_EQ(o.teamDeathmatch, o.deathmatch);

  EXPECT_EQ(o.hunt.maxTotalPlayers, 8);
  EXPECT_EQ(o.hunt.fragLimit, 20);
  EXPECT_EQ(o.hunt.timeLimit, 15);
  EXPECT_EQ(o.hunt.hunterRace, 2);
  EXPECT_EQ(o.hunt.preyRace, 1);
  EXPECT_EQ(o.hunt.hunterRatio, 2);

  EXPECT_EQ(o.survivor.maxTotalPlayers, 8);
  EXPECT_EQ(o.survivor.scoreLimit, 1500);
  EXPECT_EQ(o.survivor.roundLimit, 5);
  EXPECT_EQ(o.survivor.timeLimit, 5);
  EXPECT_EQ(o.survivor.survivorRace, 1);
  EXPECT_EQ(o.survivor.mutateRace, 0);

  // Overrun and evac both bind to an OverrunOptions reference, so one loop checks their shared
  // fields. They differ in rounds (5 and 10), minutes (5 and 2), defender race (3 and 1) and
  // attacker lives (2 and 3).
  struct {
    const config::OverrunOptions& g;
    int total, rounds, minutes, defRace, defLives, attRace, attLives;
  } const groups[] = {{o.overrun, 8, 5, 5, 3, 1, 0, 2}, {o.evac, 8, 10, 2, 1, 1, 0, 3}};
  for (const auto& x : groups) {
    EXPECT_EQ(x.g.maxTotalPlayers, x.total);
    EXPECT_EQ(x.g.roundLimit, x.rounds);
    EXPECT_EQ(x.g.timeLimit, x.minutes);
    EXPECT_EQ(x.g.defenderRace, x.defRace);
    EXPECT_EQ(x.g.defenderLives, x.defLives);
    EXPECT_EQ(x.g.attackerRace, x.attRace);
    EXPECT_EQ(x.g.attackerLives, x.attLives);
  }
  for (const config::MapList* m :
       {&dm.maps, &o.teamDeathmatch.maps, &o.hunt.maps, &o.survivor.maps, &o.overrun.maps, &o.evac.maps}) {
    EXPECT_TRUE(m->empty());
  }
}

// The default password is the documented one and fits the record's 16-byte
// fields.
TEST(ServerOptions, DefaultPasswordFitsItsField) {
  ASSERT_NE(config::DefaultPassword(), nullptr);
  EXPECT_STREQ(config::DefaultPassword(), config_test::kDocumentedDefaultPassword);
  EXPECT_GT(std::strlen(config::DefaultPassword()), 0u);
  EXPECT_LE(std::strlen(config::DefaultPassword()), config::kPasswordMax);
}

TEST(ServerOptions, GameTypeSelectsItsOwnMapList) {
  config::ServerOptions o;
  const config::MapList* expected[] = {nullptr,          &o.deathmatch.maps, &o.teamDeathmatch.maps, &o.hunt.maps,
                                       &o.survivor.maps, &o.overrun.maps,    &o.evac.maps,           nullptr};
  // Types 1 to 6 map in order to deathmatch, team deathmatch, hunt, survivor, overrun and evac.
  // Types 0, 7 and 255 give null, so a caller must check the pointer before using the list.
  for (int type = 0; type <= 7; ++type) {
    o.gameType = static_cast<uint8_t>(type);
    EXPECT_EQ(o.SelectedMaps(), expected[type]) << "game type " << type;
  }
  o.gameType = 255;
  EXPECT_EQ(o.SelectedMaps(), nullptr);
}

}  // namespace

}  // namespace config_test
