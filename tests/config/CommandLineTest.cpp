#include "config/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestSupport.h"

namespace {

struct Args {
  std::vector<std::string> words;
  std::vector<const char*> argv;
  explicit Args(std::vector<std::string> w) : words(std::move(w)) {
    words.insert(words.begin(), "kormserv");
    for (const auto& s : words) argv.push_back(s.c_str());
    argv.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(words.size()); }
};

struct ScanCase {
  std::vector<std::string> args;
  std::string name;        // the -config result ("" when absent)
  uint16_t port;           // the record's port after the record scan
  std::string serverName;  // the record's name after the record scan
};

// The record starts with port 27888 and name "File Name", standing for what
// the configuration file gave.
TEST(ApplyCommandLine, ScansBothTargetsByTheSameRules) {
  const std::string longName(70, 'n');
  const ScanCase cases[] = {
      {{}, "", 27888, "File Name"},
      {{"-CONFIG", "Evening"}, "Evening", 27888, "File Name"},
      {{"-config", "MiXed Case"}, "MiXed Case", 27888, "File Name"},
      {{"-port"}, "", 27888, "File Name"},                           // no value: ignored
      {{"-name", "A", "-port"}, "", 27888, "A"},                      // last position ignored
      {{"-port", "abc"}, "", 0, "File Name"},
      {{"-port", "70000"}, "", 4464, "File Name"},
      {{"-Port", "  +1234xyz"}, "", 1234, "File Name"},
      {{"-port", "-1"}, "", 65535, "File Name"},
      {{"-name", "A", "-name", "B"}, "", 27888, "B"},
      {{"-x", "-port", "1234"}, "", 1234, "File Name"},               // unknown skipped alone
      {{"-config", "-port", "1234"}, "-port", 1234, "File Name"},     // value never an option name
      {{"-port", "-name", "X"}, "", 0, "File Name"},                  // -name is -port's value; X left alone
      {{"-config", "a", "-config", "b"}, "b", 27888, "File Name"},
      {{"-NAME", longName}, "", 27888, std::string(63, 'n')},         // cut to the field
      {{"-name", ""}, "", 27888, ""},
      {{"-config", "", "-port", "1"}, "", 1, "File Name"},
      {{"-check", "-record", "out.bin", "-name", "Z"}, "", 27888, "Z"},
  };
  for (const ScanCase& c : cases) {
    Args a(c.args);
    std::string trace;
    for (const auto& w : c.args) trace += "[" + w + "] ";
    SCOPED_TRACE(trace);

    std::string name;
    ApplyCommandLine(a.argc(), a.argv.data(), &name, nullptr);
    EXPECT_EQ(name, c.name);

    GameOptions record;
    record.setPort(27888);
    record.setServerName("File Name");
    GameOptions before = record;
    ApplyCommandLine(a.argc(), a.argv.data(), nullptr, &record);
    EXPECT_EQ(record.port(), c.port);
    EXPECT_EQ(record.serverName(), c.serverName);
    // Only port and name may change.
    for (size_t i = 0; i < GameOptions::size(); ++i) {
      if (i < 64 || i == 124 || i == 125) continue;
      ASSERT_EQ(record.data()[i], before.data()[i]) << "offset " << i;
    }
  }
}

TEST(ApplyCommandLine, NameScanLeavesTheRecordAloneAndViceVersa) {
  Args a({"-config", "X", "-port", "5", "-name", "N"});
  std::string name = "unchanged";
  ApplyCommandLine(a.argc(), a.argv.data(), &name, nullptr);
  EXPECT_EQ(name, "X");
  ApplyCommandLine(a.argc(), a.argv.data(), nullptr, nullptr);  // no target: nothing to do, no crash

  name = "unchanged";
  Args b({"-port", "5"});
  ApplyCommandLine(b.argc(), b.argv.data(), &name, nullptr);
  EXPECT_EQ(name, "unchanged");
}

TEST(ParsePort, ConvertsLikeAtoiAndKeepsTheLow16Bits) {
  const struct {
    const char* text;
    uint16_t port;
  } cases[] = {
      {"27888", 27888}, {"", 0},          {"abc", 0},      {"  \t42", 42},  {"+7", 7},
      {"-0", 0},        {"65535", 65535}, {"65536", 0},    {"70000", 4464}, {"-65536", 0},
      {"- 5", 0},       {"12 34", 12},    {"0x10", 0},     {"-5", 65531},
      {"99999999999999999999", 65535},  // reduced exactly, never overflowing
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePort(c.text), c.port) << '"' << c.text << '"';
}

}  // namespace

namespace {

TEST(LastOptionValue, ScansLikeTheStartsOwnOptions) {
  const struct {
    std::vector<std::string> args;
    std::string value;
  } cases[] = {
      {{}, ""},
      {{"-engine"}, ""},                                  // last position: no value
      {{"-ENGINE", "a.so"}, "a.so"},                      // name ignores case
      {{"-engine", "a.so", "-engine", "b.so"}, "b.so"},   // the last one wins
      {{"-engine", "-engine", "x"}, "-engine"},           // a value is never an option name
      {{"-x", "-engine", "a.so", "-engine"}, "a.so"},     // others skipped alone
  };
  for (const auto& c : cases) {
    const Args a(c.args);
    EXPECT_EQ(LastOptionValue(a.argc(), a.argv.data(), "-engine"), c.value) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
