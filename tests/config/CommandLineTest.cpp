/*
 * The command-line reader is tested on its own. ParseCommandLine turns an argv array, or the same
 * words as strings, into StartOptions: option names ignore case, a value option takes the next
 * word even when it looks like an option, and the last occurrence wins. Skipped words become
 * warnings, and unusable -port, -record and -hang-exit values become an error. ApplyStartOptions
 * then puts -port and -name over a GameOptions record, the numeric readers are checked at their
 * range edges, and ChooseRunMode picks a mode from the switches and a terminal flag.
 */
#include "config/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "app/Modes.h"

namespace config_test {

namespace {

// Builds a C-style argument vector: the program name goes first and a null pointer last, as in a
// real argv. The pointers are taken only after the insert, because c_str pointers into `words`
// must not move afterwards.
struct Args {
  std::vector<std::string> words;
  std::vector<const char*> argv;
  explicit Args(std::vector<std::string> w) : words(std::move(w)) {
    words.insert(words.begin(), "kormserv");
    for (const auto& s : words) argv.push_back(s.c_str());
    argv.push_back(nullptr);
  }
  // Counts the words, not the closing null pointer.
  int Argc() const { return static_cast<int>(words.size()); }
};

// Each word is bracketed so that an empty argument still shows up in the trace as "[]".
std::string Trace(const std::vector<std::string>& args) {
  std::string trace;
  for (const auto& w : args) trace += "[" + w + "] ";
  return trace;
}

struct ScanCase {
  std::vector<std::string> args;
  std::string name;        // the -config result ("" when absent)
  uint16_t port;           // the record's port after the options are applied
  std::string serverName;  // the record's name after the options are applied
};

// The record starts with port 27888 and name "File Name", standing for what
// the configuration file gave.
TEST(ParseCommandLine, ConfigPortAndNameOverTheFilesRecord) {
  // 70 characters, which the name field cuts to 63, as the expected result shows.
  const std::string longName(70, 'n');
  const ScanCase cases[] = {
      {{}, "", 27888, "File Name"},
      {{"-CONFIG", "Evening"}, "Evening", 27888, "File Name"},
      {{"-config", "MiXed Case"}, "MiXed Case", 27888, "File Name"},
      {{"-Port", "1234"}, "", 1234, "File Name"},
      {{"-port", "00080"}, "", 80, "File Name"},
      {{"-port", "65535"}, "", 65535, "File Name"},
      {{"-port", "1", "-name", "A"}, "", 1, "A"},
      {{"-name", "A", "-name", "B"}, "", 27888, "B"},
      {{"-x", "-port", "1234"}, "", 1234, "File Name"},  // unknown skipped alone
      // -port is the value of -config, so 1234 is an unknown argument.
      {{"-config", "-port", "1234"}, "-port", 27888, "File Name"},
      {{"-name", "-port", "9"}, "", 27888, "-port"},  // -port is -name's value; 9 left alone
      {{"-config", "a", "-config", "b"}, "b", 27888, "File Name"},
      {{"-NAME", longName}, "", 27888, std::string(63, 'n')},  // cut to the field
      {{"-name", ""}, "", 27888, ""},
      {{"-config", "", "-port", "1"}, "", 1, "File Name"},
      {{"-check", "-record", "out.bin", "-name", "Z"}, "", 27888, "Z"},
      {{"-name", "-headless"}, "", 27888, "-headless"},
      {{"-port", "2", "-name", "-config"}, "", 2, "-config"},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(Trace(c.args));
    Args a(c.args);
    const config::StartOptions options = config::ParseCommandLine(a.Argc(), a.argv.data());
    EXPECT_EQ(options.config, c.name);

    config::GameOptions record;
    record.SetPort(27888);
    record.SetServerName("File Name");
    // A byte copy taken before the options are applied, used to prove that nothing outside the
    // name and port fields moves.
    config::GameOptions before = record;
    ApplyStartOptions(options, record);
    EXPECT_EQ(record.Port(), c.port);
    EXPECT_EQ(record.ServerName(), c.serverName);
    // Only port and name may change.
    for (size_t i = 0; i < config::GameOptions::Size(); ++i) {
      // Offsets 0 to 63 hold the name and 124 to 125 the port; every other byte of the record must
      // be unchanged.
      if (i < 64 || i == 124 || i == 125) continue;
      ASSERT_EQ(record.data()[i], before.data()[i]) << "offset " << i;
    }
  }
}

// Every option by the one grammar: the modes and the options that no
// record holds are read by the same rules as the rest.
TEST(ParseCommandLine, ModesAndPathsFollowTheSameGrammar) {
  struct Case {
    std::vector<std::string> args;
    config::StartOptions expected;
  };
  // Starts from default StartOptions and applies one setter, so each expected value differs from
  // the defaults only where the case says.
  auto with = [](auto set) {
    config::StartOptions o;
    set(o);
    return o;
  };
  const Case cases[] = {
      {{}, {}},
      {{"-headless"}, with([](config::StartOptions& o) { o.headless = true; })},  // a switch may come last
      {{"-HeadLess", "-CHECK"}, with([](config::StartOptions& o) { o.headless = o.check = true; })},
      {{"-name", "-headless"}, with([](config::StartOptions& o) { o.name = "-headless"; })},
      {{"-name", "-headless", "-config", "X"}, with([](config::StartOptions& o) {
         o.name = "-headless";
         o.config = "X";
       })},
      {{"-config", "-check"}, with([](config::StartOptions& o) { o.config = "-check"; })},
      {{"-record", "-check"}, with([](config::StartOptions& o) { o.record = "-check"; })},
      {{"-port", "7", "-headless"}, with([](config::StartOptions& o) {
         o.port = 7;
         o.headless = true;
       })},
      {{"--HELP"}, with([](config::StartOptions& o) { o.help = true; })},
      {{"-h", "-headless"}, with([](config::StartOptions& o) { o.help = o.headless = true; })},
      {{"-help", "--version"}, with([](config::StartOptions& o) { o.help = o.version = true; })},
      {{"-name", "--help"}, with([](config::StartOptions& o) { o.name = "--help"; })},
      {{"-x", "-headless"}, with([](config::StartOptions& o) { o.headless = true; })},  // unknown skipped alone
      {{"headless", "-headless2", "--headless"}, {}},
      {{"-headless", "-engine"}, with([](config::StartOptions& o) { o.headless = true; })},  // no value: ignored
      {{"-ENGINE", "a.so"}, with([](config::StartOptions& o) { o.engine = "a.so"; })},
      {{"-engine", "a.so", "-engine", "b.so"}, with([](config::StartOptions& o) { o.engine = "b.so"; })},
      {{"-engine", "-engine", "x"}, with([](config::StartOptions& o) { o.engine = "-engine"; })},
      {{"-x", "-engine", "a.so", "-engine"}, with([](config::StartOptions& o) { o.engine = "a.so"; })},
      {{"-check", "-Record", "out.bin"}, with([](config::StartOptions& o) {
         o.check = true;
         o.record = "out.bin";
       })},
      {{"-headless", "-HANG-EXIT", "5"}, with([](config::StartOptions& o) {
         o.headless = true;
         o.hangExitSeconds = 5;
       })},
      {{"-hang-exit", "0"}, with([](config::StartOptions& o) { o.hangExitSeconds = 0; })},  // never
      {{"-hang-exit", "0086400"}, with([](config::StartOptions& o) { o.hangExitSeconds = 86400; })},
      {{"-hang-exit", "9", "-hang-exit", "30"}, with([](config::StartOptions& o) { o.hangExitSeconds = 30; })},
      {{"-name", "-hang-exit", "7"}, with([](config::StartOptions& o) { o.name = "-hang-exit"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Trace(c.args));
    const Args a(c.args);
    const config::StartOptions got = config::ParseCommandLine(a.Argc(), a.argv.data());
    EXPECT_EQ(got.check, c.expected.check);
    EXPECT_EQ(got.headless, c.expected.headless);
    EXPECT_EQ(got.config, c.expected.config);
    EXPECT_EQ(got.port, c.expected.port);
    EXPECT_EQ(got.name, c.expected.name);
    EXPECT_EQ(got.engine, c.expected.engine);
    EXPECT_EQ(got.record, c.expected.record);
    EXPECT_EQ(got.hangExitSeconds, c.expected.hangExitSeconds);
    // The string-vector overload must give the same options as the argv form.
    EXPECT_EQ(config::ParseCommandLine(a.words), got);  // the same from strings
  }
}

// A port or record value the program cannot use stops it before anything
// starts; the error names the value, and no port is taken from it.
TEST(ParseCommandLine, RefusesPortsAndRecordsItCannotUse) {
  const struct {
    std::vector<std::string> args;
    std::string error;  // expected error text (part of it)
  } cases[] = {
      {{"-port", "abc"}, "invalid -port value \"abc\""},
      {{"-port", "99999"}, "invalid -port value \"99999\""},
      {{"-port", "70000"}, "\"70000\""},
      {{"-port", "65536"}, "\"65536\""},
      {{"-port", "0"}, "\"0\""},
      {{"-port", "-1"}, "\"-1\""},
      {{"-port", ""}, "\"\""},
      {{"-port", " 80"}, "\" 80\""},
      {{"-port", "+80"}, "\"+80\""},
      {{"-port", "80x"}, "\"80x\""},
      {{"-port", "99999999999999999999999"}, "\"99999999999999999999999\""},
      {{"-port", "-headless"}, "\"-headless\""},
      {{"-name", "A", "-port"}, "-port needs a port number"},
      {{"-port", "27888", "-port", "x"}, "\"x\""},  // the last occurrence is the one used
      {{"-check", "-record"}, "-record needs a file name"},
      {{"-check", "-record", ""}, "-record needs a file name"},
      {{"-hang-exit", "86401"}, "invalid -hang-exit value \"86401\": a number of seconds from 0 (never) to 86400"},
      {{"-hang-exit", "-1"}, "invalid -hang-exit value \"-1\""},
      {{"-hang-exit", "1.5"}, "\"1.5\""},
      {{"-hang-exit", ""}, "\"\""},
      {{"-hang-exit", "99999999999999999999"}, "\"99999999999999999999\""},
      {{"-headless", "-hang-exit"}, "-hang-exit needs a number of seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.args));
    const Args a(c.args);
    const config::StartOptions got = config::ParseCommandLine(a.Argc(), a.argv.data());
    EXPECT_NE(got.error.find(c.error), std::string::npos) << got.error;
    // Only the cases that give a single -port value check that no port was taken.
    if (c.args.front() == "-port" && c.args.size() == 2) {
      EXPECT_FALSE(got.port.has_value());
    }
    // A refused value leaves -hang-exit at its default, whatever the failing option was.
    EXPECT_EQ(got.hangExitSeconds, config::StartOptions().hangExitSeconds);  // a refused value is not taken
  }
  // A good port and record together give no error, so the cases above fail only for their own
  // values.
  const Args fine({"-port", "27888", "-record", "r.bin"});
  EXPECT_EQ(config::ParseCommandLine(fine.Argc(), fine.argv.data()).error, "");
}

// Skipped arguments are named, one warning each, and change nothing else.
TEST(ParseCommandLine, NamesEveryArgumentItSkips) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> warnings;
  } cases[] = {
      {{"-config", "X", "-port", "5"}, {}},
      {{"-x", "-port", "1234"}, {"unknown option \"-x\" ignored"}},
      {{"--headless", "stray", "-Cfg"},
       {"unknown option \"--headless\" ignored", "unexpected argument \"stray\" ignored",
        "unknown option \"-Cfg\" ignored"}},
      {{"-config", "-port", "1234"}, {"unexpected argument \"1234\" ignored"}},
      {{"-headless", "-engine"}, {"-engine has no value; ignored"}},
      {{"-NAME"}, {"-name has no value; ignored"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.args));
    const Args a(c.args);
    const config::StartOptions got = config::ParseCommandLine(a.Argc(), a.argv.data());
    EXPECT_EQ(got.warnings, c.warnings);
    EXPECT_EQ(got.error, "");
  }
}

TEST(ReadPortOption, TakesOnlyDecimalPortsFrom1To65535) {
  const struct {
    const char* text;
    std::optional<uint16_t> port;
  } cases[] = {
      {"1", 1},
      {"27888", 27888},
      {"65535", 65535},
      {"000443", 443},
      {"0", std::nullopt},
      {"65536", std::nullopt},
      {"", std::nullopt},
      {"-5", std::nullopt},
      {"5 ", std::nullopt},
      {"0x10", std::nullopt},
      {"4294967377", std::nullopt},  // 2^32 + 81 must not wrap to 81
  };
  for (const auto& c : cases) EXPECT_EQ(config::ReadPortOption(c.text), c.port) << '"' << c.text << '"';
}

TEST(ReadNumberOption, KeepsToItsRangeWithoutWrapping) {
  // The bounds are inclusive and leading zeros are accepted. 4294967296 is 2^32, one past the
  // largest uint32, and must be refused, not wrapped to 0.
  const struct {
    const char* text;
    uint32_t min, max;
    std::optional<uint32_t> value;
  } cases[] = {
      {"0", 0, 86400, 0u},
      {"86400", 0, 86400, 86400u},
      {"86401", 0, 86400, std::nullopt},
      {"0", 1, 10, std::nullopt},
      {"010", 1, 10, 10u},
      {"4294967296", 0, 4294967294u, std::nullopt},
      {"4294967294", 0, 4294967294u, 4294967294u},
      {"1e3", 0, 86400, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(config::ReadNumberOption(c.text, c.min, c.max), c.value) << '"' << c.text << '"';
}

TEST(UsageText, NamesTheHangExitAndEveryExitStatus) {
  const std::string usage = config::UsageText();
  for (const char* part : {"-hang-exit SECONDS", "exit status: 0 stopped cleanly; 1 fatal error; 2 unusable",
                           "3 the engine hung (-hang-exit)", "10 to 13"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  // The hang exit status must stay 3, matching the usage text above.
  EXPECT_EQ(config::kHangExitStatus, 3);
}

TEST(ChooseRunMode, FollowsTheSwitchesNotTheValues) {
  // -check wins over -headless. With no switch, the terminal flag decides between window and
  // headless. A switch that is taken as another option's value selects nothing.
  const struct {
    std::vector<std::string> args;
    bool terminal;
    RunMode mode;
  } cases[] = {
      {{}, true, RunMode::kWindow},
      {{}, false, RunMode::kHeadless},
      {{"-headless"}, true, RunMode::kHeadless},
      {{"-name", "-headless", "-config", "X"}, true, RunMode::kWindow},
      {{"-config", "-check"}, true, RunMode::kWindow},
      {{"-headless", "-check"}, true, RunMode::kCheck},
      {{"-check"}, false, RunMode::kCheck},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.args));
    const Args a(c.args);
    EXPECT_EQ(ChooseRunMode(config::ParseCommandLine(a.Argc(), a.argv.data()), c.terminal), c.mode);
  }
}

}  // namespace

}  // namespace config_test
