#include "config/ConfigurationReader.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Reads one group's settings; each query defaults to the member's current
// value, and narrow members keep only the low bits of what was read. What
// will not do what the file says is told to `warnings` (when given).
class SectionReader {
 public:
  SectionReader(CAttributeFile& store, const char* section, std::vector<FileWarning>* warnings)
      : store_(store), section_(section), warnings_(warnings) {}

  void Int(const char* key, int32_t& member) {
    const int32_t before = member;
    member = store_.GetInt(section_, key, member);
    CheckKind(key, "an integer", std::to_string(before));
  }
  void Low8(const char* key, uint8_t& member) { member = Low<uint8_t>(key, member); }
  void Low16(const char* key, uint16_t& member) { member = Low<uint16_t>(key, member); }
  // A 32-bit member the record keeps in 16 bits (the port).
  void Int16(const char* key, int32_t& member) {
    Int(key, member);
    CheckFits(key, member, static_cast<uint16_t>(member), 65535);
  }
  void Float(const char* key, float& member) {
    const float before = member;
    member = store_.GetFloat(section_, key, member);
    CheckKind(key, "a number", FloatText(before));
  }
  void Text(const char* key, std::string& member, size_t maxChars) {
    const std::string before = member;
    member = store_.GetString(section_, key, member.c_str());
    CheckKind(key, "a text", "\"" + before + "\"");
    if (member.size() > maxChars) {
      Warn(key, "is " + std::to_string(member.size()) + " characters long; the record holds the first " +
                    std::to_string(maxChars) + ": \"" + member.substr(0, maxChars) + "\"");
      member.resize(maxChars);
    }
  }

  // Map00 .. Map31 in order, stopping at the first missing key. A present
  // key whose value is not a text still takes a place, as an empty name.
  void Maps(MapList& maps) {
    for (int i = 0; i < kMaxMaps; ++i) {
      const std::string key = NumberedKey("Map", i, 2);
      if (!store_.Exists(section_, key.c_str())) break;
      maps.push_back(store_.GetString(section_, key.c_str(), ""));
      if (!store_.WasFound()) Warn(key.c_str(), std::string("is ") + Article(key.c_str()) + " value, not a map name; the slot is skipped");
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
      const std::string scoreKey = NumberedKey("Score", i, 1);
      const int32_t score = store_.GetInt(section_, scoreKey.c_str(), 0);
      CheckKind(scoreKey.c_str(), "an integer", "0");
      table[classNumber] = static_cast<uint8_t>(score);
      CheckFits(scoreKey.c_str(), score, table[classNumber], 255);
    }
  }

 private:
  static std::string NumberedKey(const char* stem, int number, size_t minDigits) {
    std::string digits = std::to_string(number);
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return stem + digits;
  }

  template <class T>
  T Low(const char* key, T member) {
    const int32_t read = store_.GetInt(section_, key, member);
    CheckKind(key, "an integer", std::to_string(member));
    const auto stored = static_cast<T>(read);
    CheckFits(key, read, stored, std::numeric_limits<T>::max());
    return stored;
  }

  void CheckFits(const char* key, int64_t read, int64_t stored, int64_t max) {
    if (read == stored) return;
    Warn(key, "= " + std::to_string(read) + " does not fit its field (0 to " + std::to_string(max) +
                  "); the record holds " + std::to_string(stored));
  }

  // After a query: a key that is there but was not taken has the wrong kind.
  void CheckKind(const char* key, const char* wanted, const std::string& kept) {
    if (store_.WasFound() || !store_.Exists(section_, key)) return;
    Warn(key, std::string("is ") + Article(key) + " value, not " + wanted + "; it keeps " + kept);
  }

  // "a text", "an integer": the kind of the value written for `key`.
  std::string Article(const char* key) const {
    const std::string kind = store_.KeyKind(section_, key);
    const bool vowel = !kind.empty() && std::string_view("aeiou").find(kind[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + kind;
  }

  static std::string FloatText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
  }

  void Warn(const char* key, const std::string& what) {
    if (warnings_ == nullptr) return;
    warnings_->push_back({store_.FileName(), store_.KeyLine(section_, key),
                          "[" + std::string(section_) + "] " + key + " " + what});
  }

  CAttributeFile& store_;
  const char* section_;
  std::vector<FileWarning>* warnings_;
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

void ConfigurationReader(ServerOptions& o, CAttributeFile& store, std::vector<FileWarning>* warnings) {
  SectionReader settings(store, "Settings", warnings);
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
  settings.Int16("PortID", o.portId);
  settings.Int("Bandwidth", o.bandwidth);

  SectionReader prefs(store, "Preferences", warnings);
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

  SectionReader(store, "Scoring", warnings).Scores(o.classScores);

  ReadDeathmatch(SectionReader(store, "Deathmatch", warnings), o.deathmatch);
  // Only free-for-all Deathmatch is limited to 16 players.
  if (o.deathmatch.maxTotalPlayers > 16) o.deathmatch.maxTotalPlayers = 16;
  ReadDeathmatch(SectionReader(store, "TeamDeathmatch", warnings), o.teamDeathmatch);

  SectionReader hunt(store, "Hunt", warnings);
  hunt.Low8("MaxTotalPlayers", o.hunt.maxTotalPlayers);
  hunt.Low8("FragLimit", o.hunt.fragLimit);
  hunt.Low8("TimeLimit", o.hunt.timeLimit);
  hunt.Low8("HunterRace", o.hunt.hunterRace);
  hunt.Low8("PreyRace", o.hunt.preyRace);
  hunt.Low8("HunterRatio", o.hunt.hunterRatio);
  hunt.Maps(o.hunt.maps);

  SectionReader survivor(store, "Survivor", warnings);
  survivor.Low8("MaxTotalPlayers", o.survivor.maxTotalPlayers);
  survivor.Low16("ScoreLimit", o.survivor.scoreLimit);
  survivor.Low8("RoundLimit", o.survivor.roundLimit);
  survivor.Low8("TimeLimit", o.survivor.timeLimit);
  survivor.Low8("SurvivorRace", o.survivor.survivorRace);
  survivor.Low8("MutateRace", o.survivor.mutateRace);
  survivor.Maps(o.survivor.maps);

  ReadOverrun(SectionReader(store, "Overrun", warnings), o.overrun);
  ReadOverrun(SectionReader(store, "Evac", warnings), o.evac);
}
