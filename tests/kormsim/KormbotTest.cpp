// The real kormbot program against the engine, and its command line.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/kormsim/Posix.h"
#include "tests/kormsim/SimHarness.h"

namespace kormsim_test {
namespace {

// Fixture for running real kormbot processes against a hosted engine; Start obtains the engine,
// hosts a one-map session and queues the level load, keeping the session's UDP port for Server().
class KormbotTest : public EngineTest {
 protected:
  void Start(uint8_t maxPlayers = 8) {
    Obtain();
    port_ = Host(MakeRecord({"Worlds\\Multi\\DM\\Tower"}, maxPlayers));
    PostLoadLevel();
  }
  // The "ip:port" text that kormbot's --server option takes, always on 127.0.0.1.
  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
  // Runs frames until the bot prints a line.
  std::optional<std::string> LineFrom(Bot& bot, double seconds = 10.0) {
    std::optional<std::string> line;
    // ReadLine(0) only checks for a line without blocking, so RunUntil keeps running engine frames
    // between checks; the bot gets no answers unless frames run. Returns nullopt if no line came
    // within `seconds`.
    RunUntil([&] { return (line = bot.ReadLine(0)).has_value(); }, seconds);
    return line;
  }
  std::optional<int> ExitOf(Bot& bot, double seconds = 10.0) {
    std::optional<int> status;
    // Polls the exit status without blocking while frames keep running, so the bot can finish an
    // exchange with the host before it exits.
    RunUntil([&] { return (status = bot.Wait(0)).has_value(); }, seconds);
    return status;
  }
  uint16_t port_ = 0;
};

TEST_F(KormbotTest, JoinsFromItsBindAddressAndIsMeasuredAndKicked) {
  Start();
  // A name reaches the host byte for byte, control bytes and all.
  const std::string name = "\x1b[1mHunter\r\x7f";
  Bot bot({"--server", Server(), "--bind", "127.0.0.5", "--name", name, "--kills", "12", "--score", "340", "--lives",
           "2", "--lag", "300"});
  ASSERT_EQ(LineFrom(bot), "accepted 1") << bot.Stderr();
  EXPECT_TRUE(HasConsoleLineStarting("IP: Received connect request - 127.0.0.5:"));
  // Shell(2) holds the code-2 messages, and the first of them is decoded as the player list with
  // this single bot in it.
  const auto rows = DecodePlayerInfo(Shell(2).front());
  ASSERT_TRUE(rows && rows->size() == 1u);
  EXPECT_EQ((*rows)[0].name, name);
  EXPECT_EQ((*rows)[0].score, 340);

  float seconds = 0;
  // Runs frames until the engine reports a positive ping for client 1, then checks that the 300 ms
  // lag shows in it.
  ASSERT_TRUE(RunUntil([&] { return engine_->QueryClientPing(1, &seconds) != 0 && seconds > 0; }, 10.0));
  EXPECT_GE(seconds, 0.25f) << "the lag delays the answer";
  EXPECT_LT(seconds, 5.0f);

  // A nonzero return means the drop was done; the bot then prints "kicked" and exits with 3.
  EXPECT_NE(engine_->DropClient(1), 0);
  EXPECT_EQ(LineFrom(bot), "kicked");
  EXPECT_EQ(ExitOf(bot), 3);
}

TEST_F(KormbotTest, PrintsOperatorMessagesAndLeavesOnSignal) {
  Start();
  Bot bot({"--server", Server(), "--name", "Quiet"});
  ASSERT_EQ(LineFrom(bot), "accepted 1") << bot.Stderr();
  // A code-3 block of 256 bytes: code byte, then the text, with the rest left zero, so the text is
  // NUL-terminated.
  std::vector<uint8_t> say(256, 0);
  const std::string text = "say round two";
  say[0] = 3;
  std::copy(text.begin(), text.end(), say.begin() + 1);
  // PostShellMessage returns 0 when it takes a message, unlike the other engine calls here, which
  // return nonzero on success.
  ASSERT_EQ(engine_->PostShellMessage(say.data(), 256), 0);
  EXPECT_EQ(LineFrom(bot), "say round two");

  // On SIGTERM the bot leaves and exits 0; a code-1 shell message then reports the player removed.
  bot.Signal(SIGTERM);
  EXPECT_EQ(ExitOf(bot), 0);
  ASSERT_TRUE(RunUntil([&] { return !Shell(1).empty(); }, 5.0)) << "LEAVE reports the player removed";
}

TEST_F(KormbotTest, TimeUpLeavesAndExitsZero) {
  Start();
  // --time 0.5 makes the bot leave by itself after half a second, with the same exit 0 and removal
  // report as a signal.
  Bot bot({"--server", Server(), "--time", "0.5"});
  ASSERT_EQ(LineFrom(bot), "accepted 1");
  EXPECT_EQ(ExitOf(bot), 0);
  EXPECT_TRUE(RunUntil([&] { return !Shell(1).empty(); }, 5.0));
}

// With a player limit of 1, the second bot is refused with "full" and exit 4, while a query still
// answers and shows 1/1.
TEST_F(KormbotTest, FullServerAndQuery) {
  Start(1);
  Bot first({"--server", Server(), "--name", "First"});
  ASSERT_EQ(LineFrom(first), "accepted 1");
  Bot second({"--server", Server()});
  EXPECT_EQ(LineFrom(second), "full");
  EXPECT_EQ(ExitOf(second), 4);

  Bot query({"--server", Server(), "--query"});
  EXPECT_EQ(LineFrom(query), "info players 1/1 map Worlds\\Multi\\DM\\Tower name Test Server");
  EXPECT_EQ(ExitOf(query), 0);
}

TEST_F(KormbotTest, RepeatedQueriesKeepComingUntilTheTimeIsUp) {
  Start();
  // --every 0.2 repeats the query every 0.2 s; --time 30 keeps it going long past the three
  // answers checked.
  Bot browser({"--server", Server(), "--query", "--every", "0.2", "--time", "30"});
  // Each query is answered and printed, and each shows on the console.
  for (int answer = 0; answer < 3; ++answer) {
    EXPECT_EQ(LineFrom(browser), "info players 0/8 map Worlds\\Multi\\DM\\Tower name Test Server") << answer;
  }
  EXPECT_TRUE(RunUntil(
      [&] {
        std::size_t queries = 0;
        // rfind(prefix, 0) == 0 is a starts-with test; each query the host gets shows as one such
        // console line.
        for (const std::string& line : ConsoleLines()) queries += line.rfind("IP: Received query from ", 0) == 0;
        return queries >= 3;
      },
      10.0));
  // Wait(0) returning nullopt means the browser is still running.
  EXPECT_FALSE(browser.Wait(0)) << "still asking";
  browser.Signal(SIGTERM);
  EXPECT_EQ(ExitOf(browser), 0);
}

TEST_F(KormbotTest, NoAnswerExitsTwo) {
  // Nothing answers on this port, so the bot gives up after --wait 0.5 and exits 2, both when
  // joining and when querying; no engine is needed here.
  const UdpPeer deaf;  // holds a port nobody answers on
  Bot bot({"--server", "127.0.0.1:" + std::to_string(deaf.Port()), "--wait", "0.5"});
  EXPECT_EQ(bot.Wait(10000), 2);
  Bot query({"--server", "127.0.0.1:" + std::to_string(deaf.Port()), "--wait", "0.5", "--query"});
  EXPECT_EQ(query.Wait(10000), 2);
}

TEST_F(KormbotTest, BadArgumentsAndOffMachineServersAreRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--server"},
      {"--server", "127.0.0.1"},
      {"--server", "127.0.0.1:0"},
      {"--server", "127.0.0.1:70000"},
      {"--server", "10.0.0.1:27888"},
      {"--server", "8.8.8.8:27888"},
      {"--server", "example.com:27888"},
      {"--server", "127.0.0.1:27888", "--bind", "192.168.1.4"},
      {"--server", "127.0.0.1:27888", "--kills", "lots"},
      {"--server", "127.0.0.1:27888", "--lag", "-5"},
      {"--server", "127.0.0.1:27888", "--time", "0"},
      {"--server", "127.0.0.1:27888", "--colour", "red"},
      {"--server", "127.0.0.1:27888", "--every", "1"},
      {"--server", "127.0.0.1:27888", "--query", "--every", "0"},
  };
  for (const auto& args : cases) {
    Bot bot(args);
    // The failure message names the case by its last argument.
    EXPECT_EQ(bot.Wait(10000), 1) << (args.empty() ? std::string("(none)") : args.back());
    EXPECT_NE(bot.Stderr().find("usage: kormbot"), std::string::npos);
  }
  // An off-machine server is also explained: its stderr must mention loopback.
  Bot offMachine({"--server", "10.0.0.1:27888"});
  EXPECT_EQ(offMachine.Wait(10000), 1);
  EXPECT_NE(offMachine.Stderr().find("loopback"), std::string::npos);
}

}  // namespace
}  // namespace kormsim_test
