// What the operator reads from the real program, headless: the command
// line's errors and warnings, the configuration's warnings, names and
// engine texts decoded from the game's code page, and a stop that loses
// nothing when the terminal or the output's reader goes away.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;

// A value the program cannot use stops it before anything starts.
TEST_F(ServerTest, CommandLineErrorsStopBeforeAnythingStarts) {
  const struct {
    std::vector<std::string> args;
    std::string named;  // what the error must name
  } cases[] = {
      {{"-config", "Deathmatch", "-port", "abc"}, "invalid -port value \"abc\""},
      {{"-config", "Deathmatch", "-port", "99999"}, "invalid -port value \"99999\""},
      {{"-config", "Deathmatch", "-port", "0"}, "invalid -port value \"0\""},
      {{"-check", "-config", "Deathmatch", "-record"}, "-record needs a file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    auto server = StartServer(c.args);
    ASSERT_EQ(server->Wait(kStopMs), 2) << server->Transcript();
    EXPECT_TRUE(server->Find(Stream::kErr, [&](const std::string& l) { return l.find(c.named) != std::string::npos; }))
        << server->Transcript();
    EXPECT_TRUE(server->Lines(Stream::kOut).empty()) << server->Transcript();
  }
}

TEST_F(ServerTest, UnknownOptionsAreNamedAndTheServerRunsOn) {
  auto server = StartServer({"-config", "Deathmatch", "-port", std::to_string(port_), "--verbose"});
  ASSERT_TRUE(WaitRunning(*server));
  EXPECT_TRUE(server->FindExact(Stream::kErr, "kormserv: warning: unknown option \"--verbose\" ignored"))
      << server->Transcript();
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

// The record keeps the low bits the engine always got; the console says so.
TEST_F(ServerTest, ValuesThatDoNotFitAreNamedAtTheStart) {
  work_.Write("ServerData/Deathmatch.txt", std::regex_replace(work_.Read("ServerData/Deathmatch.txt"),
                                                              std::regex("FragLimit = 25"), "FragLimit = -5"));
  auto server = StartServerOn("Deathmatch");
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  const auto warning = server->Find(Stream::kOut, [](const std::string& l) {
    return std::regex_search(l, std::regex(R"(Deathmatch\.txt:\d+: warning: \[Deathmatch\] FragLimit = -5 does not )"
                                           R"(fit its field \(0 to 255\); the record holds 251$)"));
  });
  ASSERT_TRUE(warning) << server->Transcript();
  EXPECT_LT(*warning, running) << "named before the server runs";
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

// A Windows-1252 name shows its letters in UTF-8; the operator's own command
// is echoed by the same rule, its escape sequence shown, not acted on.
TEST_F(ServerTest, NamesAndCommandsShowDecodedAndHarmless) {
  auto server = StartServerOn("Deathmatch", {{"KORMSIM_CLIENT_TIMEOUT", "60"}});
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  auto bot = StartBot("127.0.0.5", "J\xf6rg\x9b");
  ASSERT_GT(WaitAccepted(*bot), 0) << bot->Transcript() << server->Transcript();

  ASSERT_TRUE(server->WriteLine("status"));
  EXPECT_TRUE(server->WaitForLine(
      Stream::kOut,
      [](const std::string& l) { return l.find("J\xc3\xb6rg\xe2\x80\xba  127.0.0.5:") != std::string::npos; }, kStartMs,
      running))
      << server->Transcript();

  ASSERT_TRUE(server->WriteLine("say Gr\xfc\xdf \x1b[2J\x81"));
  EXPECT_TRUE(server->WaitForLine(
      Stream::kOut, [](const std::string& l) { return l.ends_with(">>  say Gr\xc3\xbc\xc3\x9f ^[[2J\\x81"); }, kStartMs,
      running))
      << server->Transcript();

  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
  for (const std::string& line : server->Lines(Stream::kOut)) {
    for (char ch : line) {
      const auto b = static_cast<unsigned char>(ch);
      EXPECT_FALSE(b < 0x20 || b == 0x7F) << "control byte in: " << line;
    }
    EXPECT_EQ(line.find('\xf6'), std::string::npos) << "raw code-page byte in: " << line;
  }
}

class ServiceStopTest : public ServerTest {
 protected:
  // Starts the server and waits until it runs.
  void StartRunning() {
    server_ = StartServerOn("Deathmatch", {{"KORMSIM_CLIENT_TIMEOUT", "60"}});
    ASSERT_TRUE(WaitRunning(*server_, &running_));
  }
  ::testing::AssertionResult JoinAndLog(const std::string& address, const std::string& name) {
    bots_.push_back(StartBot(address, name));
    Child& bot = *bots_.back();
    if (WaitAccepted(bot) <= 0) {
      return ::testing::AssertionFailure() << "not accepted\n" << bot.Transcript() << server_->Transcript();
    }
    const std::string entry = " - " + address + " - " + name;
    std::string log;
    if (!WaitUntil(
            {server_.get(), &bot},
            [&] {
              log = work_.Read("IPLOG.txt");
              return log.find(entry) != std::string::npos;
            },
            kJoinsMs)) {
      return ::testing::AssertionFailure() << "no IP log entry \"" << entry << "\": " << log;
    }
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<Child> server_;
  std::vector<std::unique_ptr<Child>> bots_;
  size_t running_ = 0;
};

TEST_F(ServiceStopTest, HangupStopsCleanlyAndKeepsTheLog) {
  StartRunning();
  ASSERT_TRUE(JoinAndLog("127.0.0.5", "Hang"));
  ASSERT_TRUE(StopWith(*server_, SIGHUP, 0));
  EXPECT_TRUE(server_->FindExact(Stream::kOut, kStopped, running_ + 1)) << server_->Transcript();
  EXPECT_NE(work_.Read("IPLOG.txt").find(" - 127.0.0.5 - Hang"), std::string::npos);
}

TEST_F(ServiceStopTest, AClosedOutputIsDroppedAndTheServerRunsOn) {
  StartRunning();
  server_->CloseOutput();
  // Joining makes the server write console lines to the closed pipe; it must
  // outlive them and still take the next client.
  ASSERT_TRUE(JoinAndLog("127.0.0.6", "First"));
  ASSERT_TRUE(JoinAndLog("127.0.0.7", "Second"));
  EXPECT_FALSE(server_->Wait(0)) << "ended: " << server_->Transcript();
  ASSERT_TRUE(StopWith(*server_, SIGTERM, 0));
  const std::string log = work_.Read("IPLOG.txt");
  EXPECT_NE(log.find(" - 127.0.0.6 - First"), std::string::npos) << log;
  EXPECT_NE(log.find(" - 127.0.0.7 - Second"), std::string::npos) << log;
}

}  // namespace
}  // namespace e2e_test
