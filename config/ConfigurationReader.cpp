#include "config/ConfigurationReader.h"

#include "config/GameOptions.h"

#include <algorithm>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace config {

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
  // Low 8 bits, then at most `cap`: one warning naming what is stored.
  void Low8Capped(const char* key, uint8_t& member, uint8_t cap, const char* whose) {
    const int32_t read = store_.GetInt(section_, key, member);
    CheckKind(key, "an integer", std::to_string(member));
    const auto low = static_cast<uint8_t>(read);
    member = std::min(low, cap);
    if (read == member) return;
    std::string what = "= " + std::to_string(read);
    const std::string over = "more than the " + std::to_string(cap) + " players " + whose + " allows";
    if (read != low) {
      what += " does not fit its field (0 to 255)";
      if (low > cap) what += ", and its low bits " + std::to_string(low) + " are " + over;
    } else {
      what += " is " + over;
    }
    Warn(key, what + "; the record holds " + std::to_string(member));
  }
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
  // A secret text is never repeated in a warning. `emptyGives` names what
  // an empty value becomes in the record. With `slashes` every backslash
  // becomes a forward slash; it is one for one, so done before the cut the
  // warnings name the text the record holds.
  void Text(const char* key, std::string& member, size_t maxChars, bool secret, const std::string& emptyGives,
            bool slashes = false) {
    const std::string before = member;
    member = store_.GetString(section_, key, member.c_str());
    CheckKind(key, "a text", secret ? "the built-in default" : "\"" + before + "\"");
    if (member.empty() && store_.WasFound()) Warn(key, "is empty; the record holds " + emptyGives);
    const bool backslashes = slashes && member.find('\\') != std::string::npos;
    if (backslashes) std::replace(member.begin(), member.end(), '\\', '/');
    if (member.size() > maxChars) CutText(key, member, maxChars, secret);
    if (backslashes) Warn(key, "has backslashes, which would read as folders; the record holds \"" + member + "\"");
  }

  // Map00 .. Map31 in order, stopping at the first missing key. A present
  // key whose value is not a text still takes a place, as an empty name;
  // empty names are skipped when the record is filled.
  void Maps(MapList& maps) {
    for (int i = 0; i < kMaxMaps; ++i) {
      const std::string key = NumberedKey("Map", i, 2);
      if (!store_.Exists(section_, key.c_str())) return;
      std::string name = store_.GetString(section_, key.c_str(), "");
      if (!store_.WasFound()) {
        Warn(key.c_str(), std::string("is ") + Article(key.c_str()) + " value, not a map name; the slot is skipped");
      } else if (name.empty()) {
        Warn(key.c_str(), "is empty; the slot is skipped");
      } else if (name.size() > GameOptions::kMapNameSize - 1) {
        CutText(key.c_str(), name, GameOptions::kMapNameSize - 1, false);
      }
      maps.push_back(std::move(name));
    }
    const std::string next = NumberedKey("Map", kMaxMaps, 2);
    if (store_.Exists(section_, next.c_str())) {
      Warn(next.c_str(), "and the maps after it are not read: the record holds " + std::to_string(kMaxMaps) +
                             " maps at most (Map00 to " + NumberedKey("Map", kMaxMaps - 1, 2) + ")");
    }
  }

  void MaxPlayers(std::array<uint8_t, 4>& slots) {
    for (int i = 0; i < 4; ++i) Low8(NumberedKey("MaxPlayers", i, 1).c_str(), slots[static_cast<size_t>(i)]);
  }

  // Class0/Score0, Class1/Score1, ... until a class key is missing or not
  // an integer. A missing score counts as 0.
  void Scores(std::map<int32_t, uint8_t>& table) {
    std::map<int32_t, int> keyOf;  // class number -> the number of the key that gave its score
    for (int i = 0;; ++i) {
      const std::string classKey = NumberedKey("Class", i, 1);
      const int32_t classNumber = store_.GetInt(section_, classKey.c_str(), 0);
      if (!store_.WasFound()) break;
      const std::string scoreKey = NumberedKey("Score", i, 1);
      const int32_t score = store_.GetInt(section_, scoreKey.c_str(), 0);
      CheckKind(scoreKey.c_str(), "an integer", "0");
      table[classNumber] = static_cast<uint8_t>(score);
      CheckFits(scoreKey.c_str(), score, table[classNumber], 255);
      if (const auto earlier = keyOf.find(classNumber); earlier != keyOf.end()) {
        Warn(NumberedKey("Score", earlier->second, 1).c_str(),
             "is replaced: " + classKey + " names class " + std::to_string(classNumber) + " again; the record holds " +
                 scoreKey + "'s " + std::to_string(table[classNumber]));
      }
      keyOf[classNumber] = i;
    }
    // The record has room for the lowest class numbers only.
    int kept = 0;
    for (const auto& [classNumber, key] : keyOf) {
      if (++kept <= GameOptions::kScorePairs) continue;
      Warn(NumberedKey("Class", key, 1).c_str(),
           "= " + std::to_string(classNumber) + " is dropped: the record holds the " +
               std::to_string(GameOptions::kScorePairs) + " lowest class numbers only");
    }
  }

 private:
  void CutText(const char* key, std::string& text, size_t maxChars, bool secret) {
    std::string what = "is " + std::to_string(text.size()) + " characters long; the record holds ";
    text.resize(maxChars);
    what += secret ? "its first " + std::to_string(maxChars) + " characters"
                   : "the first " + std::to_string(maxChars) + ": \"" + text + "\"";
    Warn(key, what);
  }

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
    warnings_->push_back(
        {store_.FileName(), store_.KeyLine(section_, key), "[" + std::string(section_) + "] " + key + " " + what});
  }

  CAttributeFile& store_;
  const char* section_;
  std::vector<FileWarning>* warnings_;
};

// `cap`, when not 0, is the most players the group allows.
void ReadDeathmatch(SectionReader r, DeathmatchOptions& g, uint8_t cap) {
  if (cap != 0) {
    r.Low8Capped("MaxTotalPlayers", g.maxTotalPlayers, cap, "Deathmatch");
  } else {
    r.Low8("MaxTotalPlayers", g.maxTotalPlayers);
  }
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
  // The name is later used where a backslash would read as a path separator.
  settings.Text("ServerName", o.serverName, kServerNameMax, false, "\"" + std::string(kDefaultServerName) + "\"", true);
  settings.Text("Password", o.password, kPasswordMax, true, "the built-in default password");
  settings.Text("SCPassword", o.scPassword, kPasswordMax, true, "the built-in default password");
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

  // The record takes the limits and maps of its game type's group alone;
  // what the others say reaches no record, so it is not warned about as if
  // a record held it.
  auto groupWarnings = [&](GameTypeCode type) { return o.gameType == static_cast<uint8_t>(type) ? warnings : nullptr; };

  // Only free-for-all Deathmatch is limited to 16 players.
  ReadDeathmatch(SectionReader(store, "Deathmatch", groupWarnings(GameTypeCode::kDeathmatch)), o.deathmatch, 16);
  ReadDeathmatch(SectionReader(store, "TeamDeathmatch", groupWarnings(GameTypeCode::kTeamDeathmatch)), o.teamDeathmatch,
                 0);

  SectionReader hunt(store, "Hunt", groupWarnings(GameTypeCode::kHunt));
  hunt.Low8("MaxTotalPlayers", o.hunt.maxTotalPlayers);
  hunt.Low8("FragLimit", o.hunt.fragLimit);
  hunt.Low8("TimeLimit", o.hunt.timeLimit);
  hunt.Low8("HunterRace", o.hunt.hunterRace);
  hunt.Low8("PreyRace", o.hunt.preyRace);
  hunt.Low8("HunterRatio", o.hunt.hunterRatio);
  hunt.Maps(o.hunt.maps);

  SectionReader survivor(store, "Survivor", groupWarnings(GameTypeCode::kSurvivor));
  survivor.Low8("MaxTotalPlayers", o.survivor.maxTotalPlayers);
  survivor.Low16("ScoreLimit", o.survivor.scoreLimit);
  survivor.Low8("RoundLimit", o.survivor.roundLimit);
  survivor.Low8("TimeLimit", o.survivor.timeLimit);
  survivor.Low8("SurvivorRace", o.survivor.survivorRace);
  survivor.Low8("MutateRace", o.survivor.mutateRace);
  survivor.Maps(o.survivor.maps);

  ReadOverrun(SectionReader(store, "Overrun", groupWarnings(GameTypeCode::kOverrun)), o.overrun);
  ReadOverrun(SectionReader(store, "Evac", groupWarnings(GameTypeCode::kEvac)), o.evac);
}

}  // namespace config
