// What -check warns about, held against the record it writes: for each key,
// a value the record changes gets a warning, a value it keeps gets none, and
// the value a warning says the record holds is the one in the written bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CheckModeFixture.h"
#include "config/ServerOptions.h"

namespace config_test {

namespace {

// The check mode, with its warnings taken apart.
class CheckWarnings : public config_test::CheckMode {
 protected:
  // The text of each warning line, after "file:line: warning: ".
  std::vector<std::string> Warnings() {
    std::vector<std::string> warnings;
    std::istringstream lines(err_.str());
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find(": warning: ");
      EXPECT_NE(at, std::string::npos) << "not a warning: " << line;
      if (at != std::string::npos) warnings.push_back(line.substr(at + 11));
    }
    return warnings;
  }
};

using Bytes = std::string;  // the record file's 2412 bytes

std::function<std::string(const Bytes&)> U8(size_t at) {
  return [at](const Bytes& b) { return std::to_string(static_cast<uint8_t>(b.at(at))); };
}
std::function<std::string(const Bytes&)> U16(size_t at) {
  return [at](const Bytes& b) {
    return std::to_string(static_cast<uint8_t>(b.at(at)) | (static_cast<uint8_t>(b.at(at + 1)) << 8));
  };
}
std::function<std::string(const Bytes&)> I32(size_t at) {
  return [at](const Bytes& b) {
    uint32_t v = 0;
    for (size_t i = 4; i-- > 0;) v = (v << 8) | static_cast<uint8_t>(b.at(at + i));
    return std::to_string(static_cast<int32_t>(v));
  };
}
std::string FieldText(const Bytes& b, size_t at, size_t size) {
  return std::string(b.c_str() + at, strnlen(b.c_str() + at, size));
}
std::function<std::string(const Bytes&)> Text(size_t at, size_t size) {
  return [at, size](const Bytes& b) { return "\"" + FieldText(b, at, size) + "\""; };
}
// A password is named by what it is, never by its text.
std::function<std::string(const Bytes&)> Secret(size_t at) {
  return [at](const Bytes& b) {
    const std::string text = FieldText(b, at, 16);
    if (text == config::DefaultPassword()) return std::string("the built-in default password");
    return "its first " + std::to_string(text.size()) + " characters";
  };
}
// The file gives minutes; the record keeps seconds.
std::function<std::string(const Bytes&)> Minutes(size_t at) {
  return [at](const Bytes& b) {
    float seconds = 0;
    std::memcpy(&seconds, b.data() + at, 4);
    return std::to_string(static_cast<int>(seconds / 60.0f));
  };
}

// The value a warning says the record holds, as the record's decoder
// writes it: "the first 63: \"...\"" names the text after the colon, and a
// note on what the command line puts in its place is not part of it.
std::string NamedValue(const std::string& warning) {
  const std::string marker = "the record holds ";
  const size_t at = warning.rfind(marker);
  if (at == std::string::npos) return "(names no value)";
  std::string value = warning.substr(at + marker.size());
  if (value.starts_with("the first ")) value = value.substr(value.find(": ") + 2);
  if (const size_t note = value.find(" (-"); note != std::string::npos) value.resize(note);
  return value;
}

struct Case {
  const char* section;
  const char* key;
  std::string value;  // as written in the file
  int gameType;       // the game whose fields the record holds
  std::function<std::string(const Bytes&)> field;
  size_t ways = 1;  // the ways the record differs from the file, a warning each
};

std::string ConfigurationFor(const Case& c) {
  static const char* const kSections[] = {"", "Deathmatch", "TeamDeathmatch", "Hunt", "Survivor", "Overrun", "Evac"};
  const std::string line = std::string(c.key) + " = " + c.value + "\r\n";
  const std::string game = kSections[c.gameType];
  std::string file = "[Settings]\r\n";
  if (std::string(c.key) != "GameType") file += "GameType = " + std::to_string(c.gameType) + "\r\n";
  if (c.section == std::string("Settings")) file += line;
  file += "[" + game + "]\r\n";
  if (c.section == game) file += line;
  if (std::string(c.key) != "Map00") file += "Map00 = \"Worlds\\Multi\\Yard\"\r\n";
  if (c.section != game && c.section != std::string("Settings")) file += "[" + std::string(c.section) + "]\r\n" + line;
  return file;
}

TEST_F(CheckWarnings, EachWarningNamesTheValueTheWrittenRecordHolds) {
  const std::string longName(70, 'n');
  const Case cases[] = {
      {"Settings", "ServerName", "\"" + longName + "\"", 1, Text(0, 64)},
      {"Settings", "ServerName", "\"Tower\\Night\"", 1, Text(0, 64)},
      {"Settings", "ServerName", "\"Tower\\" + longName + "\"", 1, Text(0, 64), 2},
      {"Settings", "ServerName", "\"\"", 1, Text(0, 64)},
      {"Settings", "ServerName", "\"Tower\"", 1, Text(0, 64)},
      {"Settings", "Password", "\"" + std::string(20, 'p') + "\"", 1, Secret(64)},
      {"Settings", "Password", "\"\"", 1, Secret(64)},
      {"Settings", "SCPassword", "\"\"", 1, Secret(80)},
      {"Settings", "GameType", "258", 2, I32(96)},
      {"Settings", "GameType", "2", 2, I32(96)},
      {"Settings", "PortID", "99999", 1, U16(124)},
      {"Settings", "PortID", "27000", 1, U16(124)},
      {"Preferences", "Exosuit", "256", 1, U8(2248)},
      {"Preferences", "QueenMolt", "511", 1, U8(2249)},
      {"Deathmatch", "MaxTotalPlayers", "300", 1, U8(133)},
      {"Deathmatch", "MaxTotalPlayers", "32", 1, U8(133)},
      {"Deathmatch", "MaxTotalPlayers", "256", 1, U8(133)},
      {"Deathmatch", "MaxTotalPlayers", "16", 1, U8(133)},
      {"Deathmatch", "MaxPlayers2", "260", 1, U8(136)},
      {"Deathmatch", "FragLimit", "-5", 1, U8(138)},
      {"Deathmatch", "ScoreLimit", "70000", 1, U16(140)},
      {"Deathmatch", "TimeLimit", "300", 1, Minutes(144)},
      {"Deathmatch", "Lifecycle", "257", 1, I32(152)},
      {"TeamDeathmatch", "MaxTotalPlayers", "32", 2, U8(133)},
      {"TeamDeathmatch", "MaxTotalPlayers", "300", 2, U8(133)},
      {"Hunt", "MaxTotalPlayers", "300", 3, U8(133)},
      {"Hunt", "HunterRatio", "258", 3, U8(2207)},
      {"Survivor", "ScoreLimit", "70000", 4, U16(140)},
      {"Survivor", "RoundLimit", "256", 4, U8(148)},
      {"Overrun", "DefenderLives", "300", 5, U8(2211)},
      {"Evac", "AttackerRace", "-1", 6, U8(2212)},
      {"Deathmatch", "Map00", "\"" + std::string(70, 'm') + "\"", 1, Text(156, 64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.section + "] " + c.key + " = " + c.value);
    Config("ServerData/Yard.txt", ConfigurationFor(c));
    ASSERT_EQ(Run({"-config", "Yard", "-record", "r.bin"}), 0) << err_.str();
    const Bytes record = ReadBinary("r.bin");
    ASSERT_EQ(record.size(), 2412u);

    const std::vector<std::string> warnings = Warnings();
    const std::string wanted = std::string("[") + c.section + "] " + c.key + " ";
    std::vector<std::string> forKey, others;
    for (const std::string& w : warnings) (w.starts_with(wanted) ? forKey : others).push_back(w);
    EXPECT_TRUE(others.empty()) << others.front();

    const std::string held = c.field(record);
    if (held == c.value) {
      EXPECT_TRUE(forKey.empty()) << "the record holds the value as written, yet: " << forKey.front();
    } else {
      ASSERT_EQ(forKey.size(), c.ways) << "the record holds " << held
                                       << ", which each warning must name: " << err_.str();
      for (const std::string& warning : forKey) EXPECT_EQ(NamedValue(warning), held) << warning;
    }
  }
}

// The record takes the limits and maps of its game type's group alone: a
// value in another group changes nothing in it and is not warned about as
// if the record held it.
TEST_F(CheckWarnings, GroupsOfAnotherGameTypeAreNotWarnedAbout) {
  Config("ServerData/Yard.txt",
         "[Settings]\r\nGameType = 1\r\n[Deathmatch]\r\nMaxTotalPlayers = 12\r\nMap00 = \"Worlds\\Multi\\Yard\"\r\n"
         "[TeamDeathmatch]\r\nMaxTotalPlayers = 300\r\n[Evac]\r\nTimeLimit = 999\r\n");
  ASSERT_EQ(Run({"-config", "Yard", "-record", "r.bin"}), 0) << err_.str();
  EXPECT_EQ(U8(133)(ReadBinary("r.bin")), "12");
  EXPECT_TRUE(Warnings().empty()) << err_.str();
}

// -name and -port write over the file's values: a warning about the file's
// value says what takes its place, and a name too long for the record is
// warned about by its own name, with what the record holds.
TEST_F(CheckWarnings, ValuesTheCommandLineGivesAreWarnedAboutByTheirOwnName) {
  const std::string longName(70, 'n');
  Config(
      "ServerData/Yard.txt",
      "[Settings]\r\nServerName = \"Tower\"\r\nPortID = 99999\r\n[Deathmatch]\r\nMap00 = \"Worlds\\Multi\\Yard\"\r\n");
  ASSERT_EQ(Run({"-config", "Yard", "-record", "r.bin", "-name", longName, "-port", "4000"}), 0) << err_.str();
  const Bytes record = ReadBinary("r.bin");
  ASSERT_EQ(record.size(), 2412u);
  EXPECT_EQ(U16(124)(record), "4000");
  const std::vector<std::string> warnings = Warnings();
  ASSERT_EQ(warnings.size(), 2u) << err_.str();
  EXPECT_EQ(warnings[0],
            "-name is 70 characters long; the record holds the first 63: \"" + longName.substr(0, 63) + "\"");
  EXPECT_EQ(NamedValue(warnings[0]), Text(0, 64)(record));
  EXPECT_TRUE(warnings[1].starts_with("[Settings] PortID = 99999 does not fit")) << warnings[1];
  EXPECT_TRUE(warnings[1].ends_with("(-port 4000 takes its place)")) << warnings[1];
  EXPECT_NE(err_.str().find("kormserv: warning: -name is 70"), std::string::npos) << err_.str();

  // A name that fits is taken as given, without a word.
  ASSERT_EQ(Run({"-config", "Yard", "-record", "r.bin", "-name", longName.substr(0, 63)}), 0) << err_.str();
  EXPECT_EQ(Warnings().size(), 1u) << err_.str();
}

}  // namespace

}  // namespace config_test
