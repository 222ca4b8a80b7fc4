#include "config/ConfigurationReader.h"

#include <algorithm>
#include <string>

namespace {

// Reads one group's settings; each query defaults to the member's current
// value, and narrow members keep only the low bits of what was read.
class SectionReader {
 public:
  SectionReader(CAttributeFile& store, const char* section) : store_(store), section_(section) {}

  void Int(const char* key, int32_t& member) { member = store_.GetInt(section_, key, member); }
  void Low8(const char* key, uint8_t& member) {
    member = static_cast<uint8_t>(store_.GetInt(section_, key, member));
  }
  void Low16(const char* key, uint16_t& member) {
    member = static_cast<uint16_t>(store_.GetInt(section_, key, member));
  }
  void Float(const char* key, float& member) { member = store_.GetFloat(section_, key, member); }
  void Text(const char* key, std::string& member, size_t maxChars) {
    member = store_.GetString(section_, key, member.c_str());
    if (member.size() > maxChars) member.resize(maxChars);
  }

  // Map00 .. Map31 in order, stopping at the first missing key. A present
  // key whose value is not a text still takes a place, as an empty name.
  void Maps(MapList& maps) {
    for (int i = 0; i < kMaxMaps; ++i) {
      const std::string key = NumberedKey("Map", i, 2);
      if (!store_.Exists(section_, key.c_str())) break;
      maps.push_back(store_.GetString(section_, key.c_str(), ""));
    }
  }

  void MaxPlayers(std::array<uint8_t, 4>& slots) {
    for (int i = 0; i < 4; ++i) Low8(NumberedKey("MaxPlayers", i, 1).c_str(), slots[static_cast<size_t>(i)]);
  }

  // Class0/Score0, Class1/Score1, ... until a class key is missing or not
  // an integer. A missing score counts as 0.
  void Scores(std::map<int32_t, uint8_t>& table) {
    for (int i = 0;; ++i) {
      const int32_t classNumber = store_.GetInt(section_, NumberedKey("Class", i, 1).c_str(), 0);
      if (!store_.WasFound()) break;
      const int32_t score = store_.GetInt(section_, NumberedKey("Score", i, 1).c_str(), 0);
      table[classNumber] = static_cast<uint8_t>(score);
    }
  }

 private:
  static std::string NumberedKey(const char* stem, int number, size_t minDigits) {
    std::string digits = std::to_string(number);
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return stem + digits;
  }

  CAttributeFile& store_;
  const char* section_;
};

void ReadDeathmatch(SectionReader r, DeathmatchOptions& g) {
  r.Low8("MaxTotalPlayers", g.maxTotalPlayers);
  r.MaxPlayers(g.maxPlayers);
  r.Low8("FragLimit", g.fragLimit);
  r.Low16("ScoreLimit", g.scoreLimit);
  r.Low8("TimeLimit", g.timeLimit);
  r.Low8("Lifecycle", g.lifecycle);
  r.Maps(g.maps);
}

void ReadOverrun(SectionReader r, OverrunOptions& g) {
  r.Low8("MaxTotalPlayers", g.maxTotalPlayers);
  r.Low8("RoundLimit", g.roundLimit);
  r.Low8("TimeLimit", g.timeLimit);
  r.Low8("DefenderRace", g.defenderRace);
  r.Low8("DefenderLives", g.defenderLives);
  r.Low8("AttackerRace", g.attackerRace);
  r.Low8("AttackerLives", g.attackerLives);
  r.Maps(g.maps);
}

}  // namespace

void ConfigurationReader(ServerOptions& o, CAttributeFile& store) {
  SectionReader settings(store, "Settings");
  // Cut first, then replace: the name is later used where a backslash
  // would read as a path separator.
  settings.Text("ServerName", o.serverName, kServerNameMax);
  std::replace(o.serverName.begin(), o.serverName.end(), '\\', '/');
  settings.Text("Password", o.password, kPasswordMax);
  settings.Text("SCPassword", o.scPassword, kPasswordMax);
  settings.Int("Locked", o.locked);
  settings.Int("Dedicated", o.dedicated);
  settings.Int("LANConnection", o.lanConnection);
  settings.Low8("GameType", o.gameType);
  settings.Int("PortID", o.portId);
  settings.Int("Bandwidth", o.bandwidth);

  SectionReader prefs(store, "Preferences");
  prefs.Float("Speed", o.speed);
  prefs.Float("RespawnSpeed", o.respawnSpeed);
  prefs.Float("DamageScale", o.damageScale);
  prefs.Int("LocationDamage", o.locationDamage);
  prefs.Int("FriendlyFire", o.friendlyFire);
  prefs.Int("FriendlyNames", o.friendlyNames);
  prefs.Int("MaskLoss", o.maskLoss);
  prefs.Int("ClassWeapons", o.classWeapons);
  prefs.Low8("Exosuit", o.exosuit);
  prefs.Low8("QueenMolt", o.queenMolt);

  SectionReader(store, "Scoring").Scores(o.classScores);

  ReadDeathmatch(SectionReader(store, "Deathmatch"), o.deathmatch);
  // Only free-for-all Deathmatch is limited to 16 players.
  if (o.deathmatch.maxTotalPlayers > 16) o.deathmatch.maxTotalPlayers = 16;
  ReadDeathmatch(SectionReader(store, "TeamDeathmatch"), o.teamDeathmatch);

  SectionReader hunt(store, "Hunt");
  hunt.Low8("MaxTotalPlayers", o.hunt.maxTotalPlayers);
  hunt.Low8("FragLimit", o.hunt.fragLimit);
  hunt.Low8("TimeLimit", o.hunt.timeLimit);
  hunt.Low8("HunterRace", o.hunt.hunterRace);
  hunt.Low8("PreyRace", o.hunt.preyRace);
  hunt.Low8("HunterRatio", o.hunt.hunterRatio);
  hunt.Maps(o.hunt.maps);

  SectionReader survivor(store, "Survivor");
  survivor.Low8("MaxTotalPlayers", o.survivor.maxTotalPlayers);
  survivor.Low16("ScoreLimit", o.survivor.scoreLimit);
  survivor.Low8("RoundLimit", o.survivor.roundLimit);
  survivor.Low8("TimeLimit", o.survivor.timeLimit);
  survivor.Low8("SurvivorRace", o.survivor.survivorRace);
  survivor.Low8("MutateRace", o.survivor.mutateRace);
  survivor.Maps(o.survivor.maps);

  ReadOverrun(SectionReader(store, "Overrun"), o.overrun);
  ReadOverrun(SectionReader(store, "Evac"), o.evac);
}
