// The check mode end to end: real files in a fresh folder, the program's
// argument vector, captured output and exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CheckModeFixture.h"
#include "ConfigTestSupport.h"

namespace config_test {

namespace {

using config_test::CheckMode;
using config_test::ExpectedRecord;
using config_test::SameBytes;

// The first stderr line for each failing status: kNoConfig goes with 10, kUnreadable with 11,
// kNoMaps with 12 and kUnknownType with 13, as the tests below expect.
const char kNoConfig[] =
    "ERROR - No server configuration file.  A configuration file must be setup inside the game menus and "
    "selected for the server.";
const char kUnreadable[] = "ERROR - The config file could not be read properly. The file may be corrupt.";
const char kNoMaps[] = "ERROR - This config file has no maps selected.";
const char kUnknownType[] = "ERROR - The config file contains an unknown game type.";

const char kTwoMapDeathmatch[] =
    "[Settings]\r\nServerName = \"Tower\\Night\"\r\nPassword = \"hunter2\"\r\nSCPassword = \"\"\r\n"
    "GameType = 1\r\nPortID = 27890\r\nDedicated = 0\r\n"
    "[Scoring]\r\nClass0 = 7\r\nScore0 = 1\r\nClass1 = 2\r\nScore1 = 5\r\n"
    "[Deathmatch]\r\nTimeLimit = 2\r\nMap00 = \"Worlds\\Multi\\DM\\Tower\"\r\nMap01 = \"\"\r\n"
    "Map02 = \"Worlds\\Multi\\DM\\Docks\"\r\n";

// The exact record a check of kTwoMapDeathmatch should write, with `port` and `name` left open so
// the same record serves both the file's values and the command-line overrides.
ExpectedRecord TwoMapDeathmatchRecord(uint16_t port, const std::string& name) {
  ExpectedRecord e = ExpectedRecord::Filled(1);
  // The name takes the 64 bytes at offset 0, the password the 16 at 64, the game type sits at 116
  // and the port at 124; only these last two offsets and the name change between callers.
  e.Text(0, 64, name).Text(64, 16, "hunter2").I32(116, 1).U16(124, port);
  // The values at offsets 133 to 140 are ones the file does not give; the float at 144 is the
  // file's TimeLimit of 2 read as 120 seconds.
  e.U8(133, 8).U8(134, 4).U8(135, 4).U8(136, 4).U8(137, 4).U8(138, 20).U16(140, 500).F32(144, 120.0f);
  // Docks moves into slot 1 because the empty Map01 is skipped, and offset 2204 holds that count
  // of 2.
  e.Map(0, "Worlds\\Multi\\DM\\Tower").Map(1, "Worlds\\Multi\\DM\\Docks").U8(2204, 2);
  // Entry 0 holds class 2 scoring 5 and entry 1 class 7 scoring 1, which is the file's Class1
  // before its Class0.
  e.Score(0, 2, 5).Score(1, 7, 1);
  return e;
}

TEST_F(CheckMode, TheOnlyConfigurationIsCheckedAndSummarised) {
  Config("ServerData/Night.txt", kTwoMapDeathmatch);
  // With no -config and exactly one .txt file in ServerData, that file is picked and the run
  // passes.
  ASSERT_EQ(Run({}), 0) << err_.str();
  // What the record holds other than the file says is named, and so is the
  // built-in password standing in for an empty one (without its text).
  EXPECT_EQ(err_.str(),
            "ServerData\\Night.txt:2: warning: [Settings] ServerName has backslashes, which would read as folders; "
            "the record holds \"Tower/Night\"\n"
            "ServerData\\Night.txt:4: warning: [Settings] SCPassword is empty; the record holds the built-in default "
            "password\n"
            "ServerData\\Night.txt:16: warning: [Deathmatch] Map01 is empty; the slot is skipped\n");
  const std::string out = out_.str();
  // Each line is looked up on its own, so their order and any extra lines do not matter. The level
  // list shows map names without their "Worlds\Multi\" prefix.
  for (const char* line :
       {"configuration: ServerData\\Night.txt\n", "serverName: Tower/Night\n", "password: (set, 7 characters)\n",
        "scPassword: (the built-in default)\n", "gameType: 1 (Deathmatch)\n", "dedicated: 1\n", "port: 27890\n",
        "timeLimitSeconds: 120\n", "mapCount: 2\n", "map 1: Worlds\\Multi\\DM\\Docks\n", "score 0: class 2 = 5\n",
        "score 1: class 7 = 1\n", "level list: 2\n  DM\\Tower\n  DM\\Docks\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "in:\n" << out;
  }
  // Passwords are never shown, not even the built-in one.
  EXPECT_EQ(out.find("hunter2"), std::string::npos);
  // The built-in default is looked for as a value after ": ", so the summary cannot reveal it even
  // though SCPassword falls back to it.
  EXPECT_EQ(out.find(std::string(": ") + config_test::kDocumentedDefaultPassword + "\n"), std::string::npos);
}

TEST_F(CheckMode, RecordFileHoldsTheExactBytesWithOverridesApplied) {
  // Other.txt is a second configuration, so this run succeeds only because -config picks Night;
  // without it the run would list both and stop with 10.
  Config("ServerData/Night.txt", kTwoMapDeathmatch);
  Config("ServerData/Other.txt", "[Settings]\nGameType = 3\n");
  ASSERT_EQ(Run({"-CONFIG", "Night", "-port", "4464", "-name", "Override", "-record", "out.bin"}), 0) << err_.str();
  const std::string bytes = ReadBinary("out.bin");
  // A record is always 2412 bytes; the comparison below reads exactly that many, so the size is
  // asserted first.
  ASSERT_EQ(bytes.size(), 2412u);
  EXPECT_TRUE(SameBytes(TwoMapDeathmatchRecord(4464, "Override"), reinterpret_cast<const uint8_t*>(bytes.data())));
  EXPECT_NE(out_.str().find("serverName: Override\n"), std::string::npos);
}

TEST_F(CheckMode, ConfigurationOutsideServerDataByPath) {
  // A name that already has a folder and an extension is opened as given instead of being looked
  // for in ServerData.
  Config("elsewhere/Night.cfg", kTwoMapDeathmatch);
  ASSERT_EQ(Run({"-config", "elsewhere/Night.cfg", "-record", "r.bin"}), 0) << err_.str();
  const std::string bytes = ReadBinary("r.bin");
  ASSERT_EQ(bytes.size(), 2412u);
  // The file's port 27890 is kept, and its "Tower\Night" is held with a forward slash.
  EXPECT_TRUE(SameBytes(TwoMapDeathmatchRecord(27890, "Tower/Night"), reinterpret_cast<const uint8_t*>(bytes.data())));
}

// What the chooser lists, and what an operator types after -config, opens
// the file that is there: titles may hold dots, and names match files
// without regard to case.
TEST_F(CheckMode, ListedTitlesAndTypedNamesOpenTheFileThatIsThere) {
  const struct {
    const char* file;
    std::vector<std::string> args;
    const char* path;
  } cases[] = {
      {"DM 1.5.txt", {}, "ServerData\\DM 1.5.txt"},
      {"DM 1.5.txt", {"-config", "DM 1.5"}, "ServerData\\DM 1.5.txt"},
      {"Hunt.TXT", {}, "ServerData\\Hunt.TXT"},
      {"Hunt.TXT", {"-config", "hunt"}, "ServerData\\Hunt.TXT"},
      {"Night.txt", {"-config", "NIGHT.TXT"}, "ServerData\\Night.txt"},
  };
  // Each case gets its own numbered root folder; if they shared one, the earlier cases' files
  // would leave several configurations, and the run would stop with 10 instead of choosing.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + ::testing::PrintToString(c.args));
    const std::string root = std::to_string(n++);
    Config(root + "/ServerData/" + c.file, kTwoMapDeathmatch);
    platform::DiskFileSystem files(dir_.File(root));
    ASSERT_EQ(RunOn(files, c.args), 0) << err_.str();
    // The reported path keeps the spelling of the file on disk, not the typed name, as in "hunt"
    // opening "Hunt.TXT".
    EXPECT_NE(out_.str().find(std::string("configuration: ") + c.path + "\n"), std::string::npos) << out_.str();
  }
}

TEST_F(CheckMode, NoConfigurationToChoose) {
  const struct {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> args;
    const char* reason;  // the line below the message
  } cases[] = {
      {"no ServerData folder", {}, {}, "No folder \"ServerData\""},
      {"only other files and a folder named like a configuration",
       {"ServerData/notes.md", "ServerData/Folder.txt/inner.txt", "Top.txt"},
       {},
       "No configuration (.txt file) in the folder \"ServerData\""},
      {"an empty -config counts as absent",
       {},
       {"-config", ""},
       "No configuration (.txt file) in the folder \"ServerData\""},
  };
  // The cases share one folder, and files are only ever added, so the order matters: the first
  // case must run before any ServerData folder exists. The third case still finds nothing because
  // the second case left only a non-.txt file, a folder named "Folder.txt" and a .txt file outside
  // ServerData.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& f : c.files) Config(f, "[Settings]\n");
    EXPECT_EQ(Run(c.args), 10);
    EXPECT_EQ(err_.str(), std::string(kNoConfig) + "\n" + c.reason + "\n");
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(CheckMode, SeveralConfigurationsAreListedSortedWithoutRegardToCase) {
  Config("ServerData/Beta.txt", kTwoMapDeathmatch);
  Config("ServerData/alpha.TXT", kTwoMapDeathmatch);
  Config("ServerData/Gamma.txt", kTwoMapDeathmatch);
  // Three configurations and no -config give 10 even with -record, and no record is written.
  EXPECT_EQ(Run({"-record", "r.bin"}), 10);
  const std::string err = err_.str();
  ASSERT_EQ(err.rfind(std::string(kNoConfig) + "\n", 0), 0u) << err;
  // The names are listed without their extension and sorted without regard to case. Plain byte
  // order would put "Beta" and "Gamma" before "alpha".
  const size_t a = err.find("  alpha\n"), b = err.find("  Beta\n"), g = err.find("  Gamma\n");
  ASSERT_NE(a, std::string::npos) << err;
  ASSERT_NE(b, std::string::npos) << err;
  ASSERT_NE(g, std::string::npos) << err;
  EXPECT_LT(a, b);
  EXPECT_LT(b, g);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "r.bin"));

  // Naming one of them picks it.
  EXPECT_EQ(Run({"-config", "Beta"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("configuration: ServerData\\Beta.txt\n"), std::string::npos) << out_.str();
}

TEST_F(CheckMode, UnreadableFileReportsElevenWithTheReason) {
  Config("ServerData/Syntax.txt", "[Settings]\nServerName = \"ok\"\nPortID = 27888 ;\n");
  Config("ServerData/Loose.txt", "PortID = 1\n[Settings]\n");
  // 11 for "ServerData\" plus 250 plus 4 for ".txt" makes 265, so the name is refused for length
  // before any file is looked for.
  const std::string longName(250, 'L');  // 11 + 250 + 4 > 259
  const struct {
    std::string config;
    std::vector<std::string> reasonParts;
  } cases[] = {
      {"Syntax", {"ServerData\\Syntax.txt", "line 3", "Bad symbol encountered."}},
      {"Missing", {"ServerData\\Missing.txt", "cannot be opened"}},
      {"Loose", {"ServerData\\Loose.txt", "outside a section"}},
      {longName, {longName, "longer than 259 characters"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    // Every case, including the one whose file does not exist, ends with 11 and writes no record.
    EXPECT_EQ(Run({"-config", c.config, "-record", "r.bin"}), 11);
    const std::string err = err_.str();
    ASSERT_EQ(err.rfind(std::string(kUnreadable) + "\n", 0), 0u) << err;
    for (const auto& part : c.reasonParts) EXPECT_NE(err.find(part), std::string::npos) << part << " in " << err;
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "r.bin"));
  }
}

// Each names the file and what in it is wrong, below the message.
TEST_F(CheckMode, UnknownGameTypeAndMissingMaps) {
  // The reason for missing maps in a section; the lambda puts the section name where the '%'
  // stands.
  const std::string noMap = "ServerData\\Only.txt: [%] names no map (Map00, Map01, ... in order, each with a name)";
  const auto section = [&noMap](const char* name) {
    std::string text = noMap;
    return text.replace(text.find('%'), 1, name);
  };
  const struct {
    const char* what;
    std::string file;
    int status;
    const char* text;
    std::string reason;
    // A default member so that only the case with skipped map slots needs to spell out warnings.
    const char* warnings = "";  // what the check says before the error
  } cases[] = {
      {"game type 0", "[Settings]\nGameType = 0\n[Deathmatch]\nMap00 = \"Worlds\\Multi\\DM\\Tower\"\n", 13,
       kUnknownType, "ServerData\\Only.txt:2: [Settings] GameType = 0 is no game type (1 to 6)"},
      {"game type 7", "[Settings]\n\nGameType = 7\n[Deathmatch]\nMap00 = \"Worlds\\Multi\\DM\\Tower\"\n", 13,
       kUnknownType, "ServerData\\Only.txt:3: [Settings] GameType = 7 is no game type (1 to 6)"},
      {"unknown type is reported before missing maps", "[Settings]\nGameType = 9\n", 13, kUnknownType,
       "ServerData\\Only.txt:2: [Settings] GameType = 9 is no game type (1 to 6)"},
      {"hunt with only deathmatch maps",
       "[Settings]\nGameType = 3\n[Deathmatch]\nMap00 = \"Worlds\\Multi\\DM\\Tower\"\n", 12, kNoMaps, section("Hunt")},
      {"only empty map names", "[Settings]\nGameType = 4\n[Survivor]\nMap00 = \"\"\nMap01 = 3\n", 12, kNoMaps,
       section("Survivor"),
       "ServerData\\Only.txt:4: warning: [Survivor] Map00 is empty; the slot is skipped\n"
       "ServerData\\Only.txt:5: warning: [Survivor] Map01 is an integer value, not a map name; the slot is skipped\n"},
      {"maps after a gap are not read", "[Deathmatch]\nMap01 = \"Worlds\\Multi\\DM\\Tower\"\n", 12, kNoMaps,
       section("Deathmatch")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same Only.txt, so there is always exactly one configuration and it
    // is chosen without -config.
    Config("ServerData/Only.txt", c.file);
    EXPECT_EQ(Run({"-record", "r.bin"}), c.status);
    // The whole of stderr must match: the warnings, then the message, then the reason.
    EXPECT_EQ(err_.str(), std::string(c.warnings) + c.text + "\n" + c.reason + "\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "r.bin"));
  }
}

TEST_F(CheckMode, UnwritableRecordFileFails) {
  Config("ServerData/Night.txt", kTwoMapDeathmatch);
  // The configuration is valid, so the only failure is opening the record in a folder that does
  // not exist; this gives status 1 and the error names the path.
  EXPECT_EQ(Run({"-record", "no/such/folder/r.bin"}), 1);
  EXPECT_NE(err_.str().find("no/such/folder/r.bin"), std::string::npos);
}

// The check names every value the record cannot hold as written and every
// ban-list line that bans nothing, each with its file and line, and still
// passes: the record is what a start would host.
TEST_F(CheckMode, WarnsAboutValuesThatDoNotFitAndBansThatBanNothing) {
  Config("ServerData/Night.txt", std::string(kTwoMapDeathmatch) + "FragLimit = -5\r\n");
  Config("IPBANLIST.txt",
         "* comment - BannedFromTessel'sMod\r\n1.2.3.4\r\n127.0.0.300\r\n10.0.0.0/8\r\n"
         "10.0.0.9-10.0.0.5\r\n\r\n");
  // The warnings do not change the status: the run still passes with 0.
  ASSERT_EQ(Run({"-config", "Night"}), 0) << err_.str();
  const std::string err = err_.str();
  EXPECT_NE(err.find("Night.txt:18: warning: [Deathmatch] FragLimit = -5 does not fit its field (0 to 255); "
                     "the record holds 251\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("IPBANLIST.txt:3: warning: \"127.0.0.300\" has 300"), std::string::npos) << err;
  EXPECT_NE(err.find("IPBANLIST.txt:4: warning: \"10.0.0.0/8\" is read as 10.0.0.0 alone"), std::string::npos) << err;
  EXPECT_NE(err.find("IPBANLIST.txt:5: warning: \"10.0.0.9-10.0.0.5\" is reversed"), std::string::npos) << err;
  EXPECT_EQ(err.find("IPBANLIST.txt:2: warning"), std::string::npos) << "a good line is not warned about:\n" << err;
  EXPECT_NE(out_.str().find("fragLimit: 251\n"), std::string::npos) << out_.str();
}

// A port or name given on the command line takes the place of the file's:
// the warning about the file's value says so instead of naming a value that
// is not hosted.
TEST_F(CheckMode, AWarnedValueTheCommandLineReplacesSaysWhatTakesItsPlace) {
  std::string text = kTwoMapDeathmatch;
  const size_t port = text.find("PortID = 27890");
  ASSERT_NE(port, std::string::npos);
  // 14 is the length of "PortID = 27890". 99999 does not fit 16 bits and wraps to 99999 - 65536 =
  // 34463.
  text.replace(port, 14, "PortID = 99999");
  Config("ServerData/Night.txt", text);
  struct Case {
    std::vector<std::string> args;
    const char* warning;
    const char* summary;
  };
  // Only -port changes the warning, which then names the value that takes the place of 34463.
  // -name leaves both the port warning and the port untouched.
  const Case cases[] = {
      {{"-config", "Night"}, "(0 to 65535); the record holds 34463\n", "port: 34463\n"},
      {{"-config", "Night", "-port", "8080"},
       "(0 to 65535); the record holds 34463 (-port 8080 takes its place)\n",
       "port: 8080\n"},
      {{"-config", "Night", "-name", "Other"}, "(0 to 65535); the record holds 34463\n", "port: 34463\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    err_.str("");
    out_.str("");
    ASSERT_EQ(Run(c.args), 0) << err_.str();
    EXPECT_NE(err_.str().find(std::string("[Settings] PortID = 99999 does not fit its field ") + c.warning),
              std::string::npos)
        << err_.str();
    EXPECT_NE(out_.str().find(c.summary), std::string::npos) << out_.str();
  }
}

}  // namespace

}  // namespace config_test
