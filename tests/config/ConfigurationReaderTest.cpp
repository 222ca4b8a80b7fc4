/*
 * Checks that ConfigurationReader turns a parsed attribute file into ServerOptions, applying each
 * key's own rule. Each test writes the file text, parses it with CAttributeFile.Parse under its
 * own path, and passes the store to ConfigurationReader. It then compares the whole result with a
 * default-constructed ServerOptions changed only where the case expects, so a value landing in the
 * wrong member fails as surely as a missing one. Integers keep the low bits their field holds, and
 * texts keep their first 15 or 63 characters. The last test also collects FileWarning entries and
 * requires that asking for warnings never changes what is read.
 */
#include "config/ConfigurationReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ConfigTestSupport.h"

namespace config_test {

namespace {

// One table row: a label shown through SCOPED_TRACE, the file text to parse, and a function that
// applies the expected changes to default options. A function that does nothing means the file
// must leave every default in place.
struct ReaderCase {
  const char* what;
  std::string file;
  std::function<void(config::ServerOptions&)> expect;  // changes from the defaults
};

// Builds a section header followed by the keys Map<from> to Map<to>, with each number printed as
// two digits by %02d (Map00, Map07, Map40). Each value is the quoted text Worlds\Multi\L followed
// by the number, with the backslashes escaped once for the file.
std::string MapKeys(const char* section, int from, int to) {
  std::string text = std::string("[") + section + "]\n";
  for (int i = from; i <= to; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "Map%02d", i);
    text += std::string(key) + " = \"Worlds\\Multi\\L" + std::to_string(i) + "\"\n";
  }
  return text;
}

// Returns the names MapKeys writes for the same range, unquoted and with single backslashes, so a
// case can expect exactly the list the reader should keep.
config::MapList MapNames(int from, int to) {
  config::MapList m;
  for (int i = from; i <= to; ++i) m.push_back("Worlds\\Multi\\L" + std::to_string(i));
  return m;
}

// Every case loads a real attribute file and compares the whole options
// with the defaults plus the expected changes, so a key landing in the
// wrong member shows up as well as a missing one.
TEST(ConfigurationReader, ReadsEachKeyWithItsRule) {
  // Each case parses its own store, so no case sees another's keys. The expectations encode the
  // reader's rules: a byte field keeps the low 8 bits (258 gives 2, -1 gives 255), a 16-bit field
  // keeps the low 16 (70000 gives 4464), and a value of the wrong kind leaves the default
  // untouched. Backslashes in the server name turn into slashes before the cut to 63, so 62 'a'
  // plus a backslash ends in '/'.
  const ReaderCase cases[] = {
      {"empty file", "", [](config::ServerOptions&) {}},
      {"sections without keys", "[Settings]\n[Preferences]\n[Scoring]\n[Deathmatch]\n[Evac]\n",
       [](config::ServerOptions&) {}},
      {"backslashes in the server name become slashes", "[Settings]\nServerName = \"My\\Server\\Name\"\n",
       [](config::ServerOptions& o) { o.serverName = "My/Server/Name"; }},
      {"server name keeps 63 characters", "[Settings]\nServerName = \"" + std::string(62, 'a') + "\\bcdefgh\"\n",
       [](config::ServerOptions& o) { o.serverName = std::string(62, 'a') + "/"; }},
      {"passwords keep 15 characters",
       "[Settings]\nPassword = \"" + std::string(20, 'p') + "\"\nSCPassword = \"" + std::string(16, 's') + "\"\n",
       [](config::ServerOptions& o) {
         // Password keeps 15 of its 20 characters and SCPassword 15 of its 16, so the cut applies
         // even when the text is only one character over.
         o.password = std::string(15, 'p');
         o.scPassword = std::string(15, 's');
       }},
      {"empty texts are read as empty", "[Settings]\nServerName = \"\"\nPassword = \"\"\n",
       [](config::ServerOptions& o) {
         // The reader keeps empty texts as empty. The fallback to the default name and password
         // shows up only in what the record holds, as the warning test below states.
         o.serverName.clear();
         o.password.clear();
       }},
      {"game type keeps its low 8 bits", "[Settings]\nGameType = 258\n",
       [](config::ServerOptions& o) { o.gameType = 2; }},
      {"32-bit settings", "[Settings]\nLocked = 1 Dedicated = 0 LANConnection = -3 PortID = 93424 Bandwidth = 56000\n",
       [](config::ServerOptions& o) {
         // All five keys sit on one line separated by spaces, so the store does not need a line
         // break between keys. PortID 93424 exceeds 16 bits but is kept whole in the options;
         // Dedicated = 0 needs no change because it already matches the default.
         o.locked = 1;
         o.lanConnection = -3;
         o.portId = 93424;
         o.bandwidth = 56000;
       }},
      {"a value of the wrong kind keeps the default",
       "[Settings]\nLocked = TRUE\nPortID = \"27000\"\nGameType = (BYTE) 3\n[Preferences]\nSpeed = 1.5\n",
       [](config::ServerOptions&) {}},
      {"floats: suffixed, cast or integer",
       "[Preferences]\nSpeed = 1.5f\nRespawnSpeed = (FLOAT) 0.5\nDamageScale = 2\n",
       [](config::ServerOptions& o) {
         // The 1.5f with its suffix and the (FLOAT) 0.5 with a cast both count as floats, and the
         // integer 2 is widened to 2.0f. The plain 1.5 and the (BYTE) cast in the previous case
         // count as the wrong kind.
         o.speed = 1.5f;
         o.respawnSpeed = 0.5f;
         o.damageScale = 2.0f;
       }},
      {"preferences, bytes keep their low 8 bits",
       "[Preferences]\nLocationDamage = 0\nFriendlyFire = 0\nFriendlyNames = 1\nMaskLoss = 0\nClassWeapons = 1\n"
       "Exosuit = -1\nQueenMolt = 258\n",
       [](config::ServerOptions& o) {
         // Exosuit and QueenMolt are bytes, so -1 becomes 255 and 258 becomes 2.
         o.locationDamage = 0;
         o.friendlyFire = 0;
         o.friendlyNames = 1;
         o.maskLoss = 0;
         o.classWeapons = 1;
         o.exosuit = 255;
         o.queenMolt = 2;
       }},
      {"score loop stops at the first missing class; a missing score is 0",
       "[Scoring]\nClass0 = 3\nScore0 = 10\nClass1 = 5\nClass3 = 7\nScore3 = 1\n",
       [](config::ServerOptions& o) {
         // Class0 and Class1 are read, but Class2 is absent, so the loop ends and Class3/Score3
         // are never reached. Class1 has no Score1, so class 5 gets score 0.
         o.classScores = {{3, 10}, {5, 0}};
       }},
      {"a repeated class keeps the later score", "[Scoring]\nClass0 = 4\nScore0 = 1\nClass1 = 4\nScore1 = 9\n",
       [](config::ServerOptions& o) {
         // Both pairs name class 4, and classScores keeps one entry per class, so the later Score1
         // of 9 replaces Score0's 1.
         o.classScores = {{4, 9}};
       }},
      {"score keeps its low 8 bits; a class that is not an integer ends the loop",
       "[Scoring]\nClass0 = -2\nScore0 = 300\nClass1 = \"6\"\nScore1 = 1\nClass2 = 8\n",
       [](config::ServerOptions& o) {
         // Class0 = -2 is accepted as a negative class, and Score0 = 300 keeps its low byte, 44
         // (300 - 256). Class1 is a quoted text, so the loop stops there and the valid Class2 = 8
         // is never read.
         o.classScores = {{-2, 44}};
       }},
      {"deathmatch caps total players at 16 after taking the low 8 bits",
       "[Deathmatch]\nMaxTotalPlayers = 300\n[TeamDeathmatch]\nMaxTotalPlayers = 32\n",
       [](config::ServerOptions& o) {
         // Deathmatch first keeps the low byte of 300, which is 44, then caps it at 16.
         // TeamDeathmatch's 32 passes through unchanged.
         o.deathmatch.maxTotalPlayers = 16;
         o.teamDeathmatch.maxTotalPlayers = 32;
       }},
      {"deathmatch total players of 256 is 0", "[Deathmatch]\nMaxTotalPlayers = 256\n",
       [](config::ServerOptions& o) { o.deathmatch.maxTotalPlayers = 0; }},
      {"deathmatch total players of 17 becomes 16", "[Deathmatch]\nMaxTotalPlayers = 17\n",
       [](config::ServerOptions& o) { o.deathmatch.maxTotalPlayers = 16; }},
      {"deathmatch total players of 16 stays", "[Deathmatch]\nMaxTotalPlayers = 16\n",
       [](config::ServerOptions& o) { o.deathmatch.maxTotalPlayers = 16; }},
      {"deathmatch total players of 32 becomes 16; other sections are not capped",
       "[Deathmatch]\nMaxTotalPlayers = 32\n[Hunt]\nMaxTotalPlayers = 32\n",
       [](config::ServerOptions& o) {
         // Hunt takes 32 unchanged, which shows the cap of 16 belongs to the Deathmatch section
         // alone.
         o.deathmatch.maxTotalPlayers = 16;
         o.hunt.maxTotalPlayers = 32;
       }},
      {"score limits keep their low 16 bits", "[Deathmatch]\nScoreLimit = 70000\n[Survivor]\nScoreLimit = -1\n",
       [](config::ServerOptions& o) {
         // 70000 - 65536 gives 4464, and -1 read as 16 bits gives 65535.
         o.deathmatch.scoreLimit = 4464;
         o.survivor.scoreLimit = 65535;
       }},
      {"map list stops at a gap", "[Hunt]\nMap00 = \"A\"\nMap01 = \"B\"\nMap03 = \"D\"\n",
       [](config::ServerOptions& o) {
         // Map02 is missing, so reading stops at the gap and Map03 is ignored.
         o.hunt.maps = {"A", "B"};
       }},
      {"map list holds at most 32 names", MapKeys("Survivor", 0, 40),
       [](config::ServerOptions& o) { o.survivor.maps = MapNames(0, 31); }},
      {"a map that is not a text takes its place as an empty name",
       "[Overrun]\nMap00 = 5\nMap01 = \"Worlds\\Multi\\OR\\Base\"\n",
       [](config::ServerOptions& o) {
         // The integer 5 under Map00 does not end the list: it keeps slot 0 as an empty name, and
         // Map01 is still read into slot 1.
         o.overrun.maps = {"", "Worlds\\Multi\\OR\\Base"};
       }},
      {"map keys need two digits", "[Evac]\nMap0 = \"A\"\nMap00 = \"B\"\nMap1 = \"C\"\n",
       [](config::ServerOptions& o) { o.evac.maps = {"B"}; }},
      {"section and key names ignore case",
       "[deathmatch]\nmaxtotalplayers = 10\nMAXPLAYERS2 = 1\nmap00 = \"X\"\n[SETTINGS]\nservername = \"lower\"\n",
       [](config::ServerOptions& o) {
         // MAXPLAYERS2 lands in index 2 of maxPlayers, and a key's digits select the index
         // whatever the letter case.
         o.deathmatch.maxTotalPlayers = 10;
         o.deathmatch.maxPlayers[2] = 1;
         o.deathmatch.maps = {"X"};
         o.serverName = "lower";
       }},
      {"keys count only in their own section",
       "[Hunt]\nScoreLimit = 1\nMaxPlayers0 = 1\nGameType = 3\n[Settings]\nFragLimit = 1\n",
       [](config::ServerOptions&) {}},
  };
  // n gives each case its own file name for the store, so a parse failure's message points to the
  // failing case.
  int n = 0;
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "case" + std::to_string(n++) + ".txt";
    CAttributeFile store;
    ASSERT_TRUE(store.Parse(c.file, path)) << store.LastMessage();
    config::ServerOptions actual;
    // The reader fills actual, while expected starts from default construction with only the
    // case's changes applied. When they differ, PrintTo from the support header prints both in
    // full.
    config::ConfigurationReader(actual, store);
    config::ServerOptions expected;
    c.expect(expected);
    EXPECT_EQ(actual, expected);
  }
}

// Every one of the configuration's keys, each with a value different from
// its default, must reach its own member.
TEST(ConfigurationReader, ReadsEveryKeyOfEverySection) {
  // Lines here end in \r\n, so the reader must accept CR LF as well as the bare \n of the other
  // tests. Deathmatch's 9 stays under its cap of 16, so no value is cut.
  const std::string file =
      "[Settings]\r\nServerName = \"All Keys\"\r\nPassword = \"pa\"\r\nSCPassword = \"sc\"\r\nLocked = 1\r\n"
      "Dedicated = 1\r\nLANConnection = 1\r\nGameType = 4\r\nPortID = 27900\r\nBandwidth = 20000\r\n"
      "[Preferences]\r\nSpeed = 1.25f\r\nRespawnSpeed = 1.5f\r\nDamageScale = 0.75f\r\nLocationDamage = 2\r\n"
      "FriendlyFire = 3\r\nFriendlyNames = 4\r\nMaskLoss = 5\r\nClassWeapons = 6\r\nExosuit = 7\r\nQueenMolt = 8\r\n"
      "[Scoring]\r\nClass0 = 1\r\nScore0 = 2\r\n"
      "[Deathmatch]\r\nMaxTotalPlayers = 9\r\nMaxPlayers0 = 10\r\nMaxPlayers1 = 11\r\nMaxPlayers2 = 12\r\n"
      "MaxPlayers3 = 13\r\nFragLimit = 14\r\nScoreLimit = 1500\r\nTimeLimit = 16\r\nLifecycle = 17\r\nMap00 = \"d\"\r\n"
      "[TeamDeathmatch]\r\nMaxTotalPlayers = 18\r\nMaxPlayers0 = 19\r\nMaxPlayers1 = 20\r\nMaxPlayers2 = 21\r\n"
      "MaxPlayers3 = 22\r\nFragLimit = 23\r\nScoreLimit = 2400\r\nTimeLimit = 25\r\nLifecycle = 26\r\nMap00 = \"t\"\r\n"
      "[Hunt]\r\nMaxTotalPlayers = 27\r\nFragLimit = 28\r\nTimeLimit = 29\r\nHunterRace = 30\r\nPreyRace = 31\r\n"
      "HunterRatio = 32\r\nMap00 = \"h\"\r\n"
      "[Survivor]\r\nMaxTotalPlayers = 33\r\nScoreLimit = 3400\r\nRoundLimit = 35\r\nTimeLimit = 36\r\n"
      "SurvivorRace = 37\r\nMutateRace = 38\r\nMap00 = \"s\"\r\n"
      "[Overrun]\r\nMaxTotalPlayers = 39\r\nRoundLimit = 40\r\nTimeLimit = 41\r\nDefenderRace = 42\r\n"
      "DefenderLives = 43\r\nAttackerRace = 44\r\nAttackerLives = 45\r\nMap00 = \"o\"\r\n"
      "[Evac]\r\nMaxTotalPlayers = 46\r\nRoundLimit = 47\r\nTimeLimit = 48\r\nDefenderRace = 49\r\n"
      "DefenderLives = 50\r\nAttackerRace = 51\r\nAttackerLives = 52\r\nMap00 = \"e\"\r\n";
  CAttributeFile store;
  ASSERT_TRUE(store.Parse(file, "all.txt")) << store.LastMessage();
  config::ServerOptions actual;
  config::ConfigurationReader(actual, store);

  config::ServerOptions e;
  e.serverName = "All Keys";
  e.password = "pa";
  e.scPassword = "sc";
  e.locked = e.dedicated = e.lanConnection = 1;
  e.gameType = 4;
  e.portId = 27900;
  e.bandwidth = 20000;
  e.speed = 1.25f;
  e.respawnSpeed = 1.5f;
  e.damageScale = 0.75f;
  e.locationDamage = 2;
  e.friendlyFire = 3;
  e.friendlyNames = 4;
  e.maskLoss = 5;
  e.classWeapons = 6;
  e.exosuit = 7;
  e.queenMolt = 8;
  e.classScores = {{1, 2}};
  // The brace values follow each group's member order, which here matches the order of the keys in
  // the file above, with the maps last.
  e.deathmatch = {9, {10, 11, 12, 13}, 14, 1500, 16, 17, {"d"}};
  e.teamDeathmatch = {18, {19, 20, 21, 22}, 23, 2400, 25, 26, {"t"}};
  e.hunt = {27, 28, 29, 30, 31, 32, {"h"}};
  e.survivor = {33, 3400, 35, 36, 37, 38, {"s"}};
  e.overrun = {39, 40, 41, 42, 43, 44, 45, {"o"}};
  e.evac = {46, 47, 48, 49, 50, 51, 52, {"e"}};
  EXPECT_EQ(actual, e);
}

// Values the record cannot hold as written keep their low bits (the record's
// bytes stay as they always were), but each is named with its line, the
// value read and the value kept; a value of the wrong kind keeps the default
// and is named too. Good values give no warning.
TEST(ConfigurationReader, NamesValuesThatDoNotFitOrHaveTheWrongKind) {
  // Each expected warning is a line number within the parsed text plus the exact message.
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::pair<int32_t, std::string>> warnings;  // line, text
  };
  // More maps and classes than the record has room for.
  std::string manyMaps = "[Settings]\nGameType = 3\n[Hunt]\n";
  for (int i = 0; i < 34; ++i) manyMaps += "Map" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " = \"m\"\n";
  std::string manyClasses = "[Scoring]\n";
  for (int i = 0; i < 34; ++i) {
    manyClasses +=
        "Class" + std::to_string(i) + " = " + std::to_string(100 - i) + "\nScore" + std::to_string(i) + " = 1\n";
  }
  // Group keys are warned about only for the game type in use. With no GameType key, Deathmatch
  // values are checked, while the Hunt and TeamDeathmatch values in the same file pass silently.
  // Other cases add a GameType line to reach Hunt, Survivor, Overrun or Evac. The kept low bits
  // are worked through in the messages: -5 as a byte is 251, 99999 as 16 bits is 34463, and 300 as
  // a byte is 44.
  const Case cases[] = {
      {"values in range",
       "[Settings]\nPortID = 65535\nGameType = 255\n[Deathmatch]\nFragLimit = 0\nScoreLimit = 65535\n",
       {}},
      {"a negative frag limit",
       "[Deathmatch]\nMap00 = \"a\"\nFragLimit = -5\n",
       {{3, "[Deathmatch] FragLimit = -5 does not fit its field (0 to 255); the record holds 251"}}},
      {"a port and a time limit too large",
       "[Settings]\nPortID = 99999\nGameType = 3\n[Hunt]\nTimeLimit = 99999999\n",
       {{2, "[Settings] PortID = 99999 does not fit its field (0 to 65535); the record holds 34463"},
        {5, "[Hunt] TimeLimit = 99999999 does not fit its field (0 to 255); the record holds 255"}}},
      {"a score limit and a class score",
       "[Scoring]\nClass0 = 1\nScore0 = 300\n[Survivor]\nScoreLimit = 70000\n[Settings]\nGameType = 4\n",
       {{3, "[Scoring] Score0 = 300 does not fit its field (0 to 255); the record holds 44"},
        {5, "[Survivor] ScoreLimit = 70000 does not fit its field (0 to 65535); the record holds 4464"}}},
      {"values of the wrong kind keep the default",
       "[Settings]\nBandwidth = \"fast\"\nServerName = 12\nGameType = 5\n[Preferences]\nSpeed = \"quick\"\n[Overrun]\n"
       "RoundLimit = 2.5f\n",
       {{2, "[Settings] Bandwidth is a text value, not an integer; it keeps 16000"},
        {3, "[Settings] ServerName is an integer value, not a text; it keeps \"Kormoth 2\""},
        {6, "[Preferences] Speed is a text value, not a number; it keeps 1"},
        {8, "[Overrun] RoundLimit is a float value, not an integer; it keeps 5"}}},
      {"a map that is no name",
       "[Deathmatch]\nMap00 = \"a\"\nMap01 = 7\n",
       {{3, "[Deathmatch] Map01 is an integer value, not a map name; the slot is skipped"}}},
      {"the Deathmatch cap, after the low bits",
       "[Deathmatch]\nMaxTotalPlayers = 32\n[TeamDeathmatch]\nMaxTotalPlayers = 32\n[Hunt]\nMaxTotalPlayers = 300\n",
       {{2, "[Deathmatch] MaxTotalPlayers = 32 is more than the 16 players Deathmatch allows; the record holds 16"}}},
      {"Team Deathmatch has no cap; the other groups reach no record",
       "[Deathmatch]\nMaxTotalPlayers = 32\n[TeamDeathmatch]\nMaxTotalPlayers = 32\n[Hunt]\nMaxTotalPlayers = 300\n"
       "[Settings]\nGameType = 2\n",
       {}},
      {"the Deathmatch cap on a value that does not fit",
       "[Deathmatch]\nMaxTotalPlayers = 300\n",
       {{2,
         "[Deathmatch] MaxTotalPlayers = 300 does not fit its field (0 to 255), and its low bits 44 are more than "
         "the 16 players Deathmatch allows; the record holds 16"}}},
      {"empty texts stand for the defaults; passwords are never repeated",
       "[Settings]\nServerName = \"\"\nPassword = \"\"\nSCPassword = \"" + std::string(20, 's') + "\"\n",
       {{2, "[Settings] ServerName is empty; the record holds \"Kormoth 2\""},
        {3, "[Settings] Password is empty; the record holds the built-in default password"},
        {4, "[Settings] SCPassword is 20 characters long; the record holds its first 15 characters"}}},
      {"a password of the wrong kind",
       "[Settings]\nPassword = 5\n",
       {{2, "[Settings] Password is an integer value, not a text; it keeps the built-in default"}}},
      {"map names the record does not hold as written",
       "[Evac]\nMap00 = \"\"\nMap01 = \"" + std::string(64, 'm') + "\"\n[Settings]\nGameType = 6\n",
       {{2, "[Evac] Map00 is empty; the slot is skipped"},
        {3, "[Evac] Map01 is 64 characters long; the record holds the first 63: \"" + std::string(63, 'm') + "\""}}},
      {"a score given twice for one class",
       "[Scoring]\nClass0 = 4\nScore0 = 1\nClass1 = 4\nScore1 = 9\n",
       {{3, "[Scoring] Score0 is replaced: Class1 names class 4 again; the record holds Score1's 9"}}},
      {"a server name with backslashes",
       "[Settings]\nServerName = \"My\\Server\"\n",
       {{2, "[Settings] ServerName has backslashes, which would read as folders; the record holds \"My/Server\""}}},
      {"maps past the last slot",
       manyMaps,
       {{36, "[Hunt] Map32 and the maps after it are not read: the record holds 32 maps at most (Map00 to Map31)"}}},
      {"classes past the record's pairs",
       manyClasses,
       {{2, "[Scoring] Class0 = 100 is dropped: the record holds the 32 lowest class numbers only"},
        {4, "[Scoring] Class1 = 99 is dropped: the record holds the 32 lowest class numbers only"}}},
      {"a server name cut to its field",
       "[Settings]\nServerName = \"" + std::string(70, 'n') + "\"\n",
       {{2, "[Settings] ServerName is 70 characters long; the record holds the first 63: \"" + std::string(63, 'n') +
                "\""}}},
  };
  // Each case is read twice, once collecting warnings and once without. The two results must
  // match, and every warning must carry the store's file name.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "warn" + std::to_string(n++) + ".txt";
    CAttributeFile store;
    ASSERT_TRUE(store.Parse(c.file, path)) << store.LastMessage();
    config::ServerOptions withWarnings, without;
    std::vector<config::FileWarning> warnings;
    config::ConfigurationReader(withWarnings, store, &warnings);
    config::ConfigurationReader(without, store);
    EXPECT_EQ(withWarnings, without) << "warning changes nothing that is read";
    std::vector<std::pair<int32_t, std::string>> got;
    for (const config::FileWarning& w : warnings) {
      EXPECT_EQ(w.file, store.FileName());
      got.emplace_back(w.line, w.text);
    }
    // Sorting by line and then by text makes the comparison independent of the order the reader
    // emits warnings in; the expected lists are written in line order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.warnings);
  }
}

}  // namespace

}  // namespace config_test
