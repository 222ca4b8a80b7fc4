// Every way the start can fail, on the real program: each reports its own
// message, then "Unable to start server.", and the program ends with status
// 1 without hanging.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <regex>

#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;

// Each value picks how the switch in the test prepares the work folder and the arguments before
// the start; kDemo keeps the demo configuration and the default arguments.
enum class Setup { kDemo, kNoConfigurations, kBroken, kMissing, kNoMaps, kGameType0, kGameType7, kPortInUse };

struct FailureCase {
  const char* name;
  // Must point to a string, even an empty one, because the test reads its first character to
  // decide whether to set KORMSIM_FAIL.
  const char* fault;  // KORMSIM_FAIL, or empty
  Setup setup;
  // The first of exactly two expected box texts, before kUnableToStart. It is also looked for on
  // stderr behind "KORMServ: " and must not appear on stdout.
  const char* message;
  bool initialized;  // "Server initialized." comes before the failure
  // When true, kStopped must appear exactly once on stdout; when false, never.
  bool threadRan;    // the update thread was started, so its stop is printed
  // The reason, shown on the line below the message ("" when there is
  // none): the engine's own, or what was wrong with the configuration;
  // "{port}" stands for the port, "{work}" for the working folder,
  // "{gameTypeLine}" for the line of the demo's GameType.
  const char* reason = "";
};

// gtest prints a parameter with this overload, so a failing case shows its name instead of the
// struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Shared by Obtain and Attach, and kNoService by three steps: where the message is the same, the
// reason line below it, or its absence, tells the cases apart.
constexpr const char* kNoNetwork = "ERROR - Unable to setup the network game server.";
constexpr const char* kNoService = "ERROR - Unable to set the network service.";

// Entries written without a reason keep the default "", so the test checks that no indented line
// follows their message.
const FailureCase kCases[] = {
    {"Obtain", "obtain", Setup::kDemo, kNoNetwork, false, false},
    {"Attach", "attach", Setup::kDemo, kNoNetwork, false, false, "kormsim: AttachHandler failed (injected)"},
    {"Resources", "resources", Setup::kDemo, "ERROR - Unable to load resources.", false, false,
     "kormsim: LoadResourceArchives failed (injected)"},
    {"Networking", "networking", Setup::kDemo, kNoService, true, false, "kormsim: StartNetworking failed (injected)"},
    {"Services", "services", Setup::kDemo, kNoService, true, false},
    {"UseService", "useservice", Setup::kDemo, kNoService, true, false, "kormsim: UseNetService failed (injected)"},
    {"Host", "host", Setup::kDemo, "ERROR - Unable to host the game.", true, false,
     "kormsim: HostSession failed (injected)"},
    {"GameCode", "gamecode", Setup::kDemo, "ERROR - Unable to load the game binaries.", true, false,
     "kormsim: LoadGameCode failed (injected)"},
    {"LoadLevel", "loadlevel", Setup::kDemo, "ERROR - Unable to load the selected map.", true, true,
     "kormsim: load level failed (injected)"},
    {"NoConfigurations", "", Setup::kNoConfigurations,
     "ERROR - No server configuration file.  A configuration file must be setup inside the game menus and "
     "selected for the server.",
     true, false, "No configuration (.txt file) in the folder \"ServerData\" in \"{work}\""},
    {"BrokenFile", "", Setup::kBroken, "ERROR - The config file could not be read properly. The file may be corrupt.",
     true, false, "File \"ServerData\\Broken.txt\", line 6 :  Bad symbol encountered."},
    {"MissingFile", "", Setup::kMissing, "ERROR - The config file could not be read properly. The file may be corrupt.",
     true, false, "File \"ServerData\\Nothing.txt\": cannot be opened"},
    {"NoMaps", "", Setup::kNoMaps, "ERROR - This config file has no maps selected.", true, false,
     "ServerData\\NoMaps.txt: [Deathmatch] names no map (Map00, Map01, ... in order, each with a name)"},
    {"GameType0", "", Setup::kGameType0, "ERROR - The config file contains an unknown game type.", true, false,
     "ServerData\\Type0.txt:{gameTypeLine}: [Settings] GameType = 0 is no game type (1 to 6)"},
    {"GameType7", "", Setup::kGameType7, "ERROR - The config file contains an unknown game type.", true, false,
     "ServerData\\Type7.txt:{gameTypeLine}: [Settings] GameType = 7 is no game type (1 to 6)"},
    {"PortInUse", "", Setup::kPortInUse, "ERROR - Unable to host the game.", true, false,
     "UDP port {port} on 127.0.0.1 is already in use"},
};

// port_ and work_ come from ServerTest; each case runs against a fresh work folder prepared by the
// switch in the test.
class StartFailureTest : public ServerTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  std::string Deathmatch() const { return work_.Read("ServerData/Deathmatch.txt"); }
  // The line of the demo configuration that sets its game type.
  int GameTypeLine() const {
    // Variants are built from this text, so its "GameType = " line also gives the line number in
    // their reason, since the replacement keeps the line count.
    const std::string text = Deathmatch();
    const size_t at = text.find("GameType = ");
    if (at == std::string::npos) return 0;
    // One plus the newlines before the match gives a 1-based line: a match on the third line has
    // two '\n' before it, giving 3. A file without "GameType = " gives 0.
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  }
  // A copy of the demo configuration with every match of `line` replaced.
  void WriteVariant(const std::string& name, const std::regex& line, const std::string& replacement) {
    // regex_replace replaces every match, not the first only; the NoMaps pattern ends in "\r\n",
    // so only Map lines ending in CRLF are removed, together with their line ending.
    work_.Write("ServerData/" + name + ".txt", std::regex_replace(Deathmatch(), line, replacement));
  }
};

TEST_P(StartFailureTest, ReportsItsMessageThenUnableToStartAndExitsWithOne) {
  const FailureCase& c = GetParam();
  // args[1] is the configuration name; the cases below overwrite only that slot.
  std::vector<std::string> args = {"-config", "Deathmatch", "-port", std::to_string(port_)};
  // Declared outside the switch so the port stays bound while the server runs, not just inside the
  // case.
  std::unique_ptr<PortHolder> holder;
  switch (c.setup) {
    case Setup::kDemo:
      break;
    case Setup::kNoConfigurations:
      // The folder is emptied of configurations but still exists, and the call without -config
      // leaves the program no name to use.
      work_.Remove("ServerData");
      work_.Write("ServerData/readme.md", "not a configuration\r\n");
      args = {"-port", std::to_string(port_)};
      break;
    case Setup::kBroken:
      work_.Write("ServerData/Broken.txt", ReadFile(SourceDir() + "/demo/broken/Broken.txt"));
      args[1] = "Broken";
      break;
    case Setup::kMissing:
      // No "Nothing.txt" is written, so the configuration cannot be opened.
      args[1] = "Nothing";
      break;
    case Setup::kNoMaps:
      WriteVariant("NoMaps", std::regex("Map[0-9]+ = [^\r\n]*\r\n"), "");
      args[1] = "NoMaps";
      break;
    case Setup::kGameType0:
      WriteVariant("Type0", std::regex("GameType = 1"), "GameType = 0");
      args[1] = "Type0";
      break;
    case Setup::kGameType7:
      WriteVariant("Type7", std::regex("GameType = 1"), "GameType = 7");
      args[1] = "Type7";
      break;
    case Setup::kPortInUse:
      // The port is bound before the start, so hosting finds it taken; the assert makes sure the
      // hold really succeeded.
      holder = std::make_unique<PortHolder>(port_);
      ASSERT_TRUE(holder->Held());
      break;
  }
  Env env;
  if (*c.fault != '\0') env.emplace_back("KORMSIM_FAIL", c.fault);

  auto server = StartServer(args, env);
  // A program still running after kStopMs fails here as well as one ending with another status.
  ASSERT_EQ(server->Wait(kStopMs), 1) << server->Transcript();

  EXPECT_EQ(MessageBoxTexts(*server), (std::vector<std::string>{c.message, kUnableToStart})) << server->Transcript();
  // The reason stands on the line below its message.
  const auto box = server->FindExact(Stream::kErr, std::string("KORMServ: ") + c.message);
  ASSERT_TRUE(box) << server->Transcript();
  std::string reason = c.reason;
  // Only the first occurrence of each placeholder is replaced; 6 and 14 are the lengths of
  // "{port}" and "{gameTypeLine}".
  if (const size_t at = reason.find("{port}"); at != std::string::npos) {
    reason.replace(at, 6, std::to_string(port_));
  }
  if (const size_t at = reason.find("{gameTypeLine}"); at != std::string::npos) {
    reason.replace(at, 14, std::to_string(GameTypeLine()));
  }
  if (const size_t at = reason.find("{work}"); at != std::string::npos) {
    // canonical resolves symbolic links and relative parts, so the expected reason holds the
    // resolved path of the work folder.
    reason.replace(at, 6, std::filesystem::canonical(work_.Path()).string());
  }
  const auto& err = server->Lines(Stream::kErr);
  // Empty when the box line is the last one on stderr.
  const std::string below = *box + 1 < err.size() ? err[*box + 1] : "";
  if (reason.empty()) {
    // With no reason expected, an indented line would mean a reason turned up anyway.
    EXPECT_FALSE(below.starts_with("  ")) << server->Transcript();
  } else {
    EXPECT_EQ(below, "  " + reason) << server->Transcript();
  }
  const auto init = server->FindExact(Stream::kOut, kInitializing);
  EXPECT_TRUE(init) << server->Transcript();
  // Every case reaches "Initializing"; only the cases marked initialized get as far as "Server
  // initialized.", and none is running.
  EXPECT_EQ(server->FindExact(Stream::kOut, kInitialized).has_value(), c.initialized) << server->Transcript();
  EXPECT_FALSE(server->FindExact(Stream::kOut, kRunning)) << server->Transcript();
  EXPECT_EQ(CountLines(*server, Stream::kOut, kStopped), c.threadRan ? 1u : 0u) << server->Transcript();
  // The error texts belong to the boxes, not to the console.
  EXPECT_FALSE(server->FindExact(Stream::kOut, c.message)) << server->Transcript();
}

// The case names become the test names, so each must be unique and made only of letters.
INSTANTIATE_TEST_SUITE_P(Steps, StartFailureTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e_test
