// Clients over UDP as the host sees them: console lines, shell messages and
// console commands. Raw loopback peers stand in for game clients.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "kormsim/Protocol.h"
#include "tests/kormsim/Posix.h"
#include "tests/kormsim/SimHarness.h"

namespace kormsim_test {
namespace {

// Each test starts from an obtained engine hosting a session after PostLoadLevel. port_ is the
// host's UDP port that peers send to.
class ClientTest : public EngineTest {
 protected:
  void SetUp() override {
    Obtain();
    port_ = Host();
    PostLoadLevel();
  }
  // Joins `peer` and returns the id from its ACCEPT (0 when none came).
  uint32_t Join(const UdpPeer& peer, const std::string& join) {
    peer.SendTo(port_, join);
    // Next skips PING datagrams, so the first other reply decides. Anything but ACCEPT, or no
    // reply within five seconds, gives 0.
    const std::optional<std::string> reply = Next(peer, 5.0);
    const auto msg = reply ? kormproto::ParseServerDatagram(*reply) : std::nullopt;
    return msg && msg->verb == kormproto::ServerVerb::kAccept ? msg->number : 0;
  }
  void Command(const std::string& text) {
    // The command travels as a 256-byte shell message: first byte 3, then the text, with the zero
    // fill as terminator.
    std::vector<uint8_t> block(256, 0);
    block[0] = 3;
    std::copy(text.begin(), text.end(), block.begin() + 1);
    ASSERT_EQ(engine_->PostShellMessage(block.data(), 256), 0);
    // Shell messages are only handled during a frame, so one frame runs here before the test reads
    // console output.
    ASSERT_NE(engine_->RunFrame(0), 0);
  }
  // Waits for a datagram other than PING.
  std::optional<std::string> Next(const UdpPeer& peer, double seconds = 3.0) {
    std::optional<std::string> got;
    // Each poll reads up to 16 datagrams without waiting, dropping those that start with PING. It
    // stops with true at the first other datagram and with false when nothing is waiting.
    RunUntil(
        [&] {
          for (int i = 0; i < 16; ++i) {
            got = peer.Receive(0);
            if (!got || got->rfind("PING", 0) != 0) return got.has_value();
          }
          return false;
        },
        seconds);
    // On timeout, got holds what the last poll read: nothing, or a PING.
    return got;
  }
  // For every shell message with this code, collects the number after its first byte. -99 marks a
  // message whose number did not parse.
  std::vector<long> Ids(uint8_t code) const {
    std::vector<long> ids;
    for (const auto& bytes : Shell(code)) {
      HostStream in(bytes);
      in.Char();
      ids.push_back(in.Number().value_or(-99));
    }
    return ids;
  }
  uint16_t port_ = 0;
};

// The address in the connect line is read from offset 31 up to ", sending response". The "New
// client" line must carry id 1 as a number starting at offset 15 and end in a newline.
TEST_F(ClientTest, JoinPrintsTheLinesTheHostParsesThenReportsThePlayer) {
  const UdpPeer peer("127.0.0.5");
  ASSERT_EQ(Join(peer, "JOIN 12 340 2 Hunter"), 1u);
  const std::string address = "127.0.0.5:" + std::to_string(peer.Port());

  std::vector<std::string> lines;
  for (const std::string& line : ConsoleLines()) {
    if (line.rfind("IP:", 0) == 0 || line.rfind("New client", 0) == 0) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 2u);
  const std::string& connect = lines[0];
  EXPECT_EQ(connect.rfind("IP: Received conn", 0), 0u);
  const std::size_t end = connect.find(", sending response", 31);
  ASSERT_NE(end, std::string::npos) << connect;
  EXPECT_EQ(connect.substr(31, end - 31), address);
  EXPECT_EQ(lines[1].rfind("New client,", 0), 0u);
  EXPECT_EQ(std::stol(lines[1].substr(15)), 1);
  EXPECT_EQ(lines[1].back(), '\n');

  // PlayerAdded comes after both lines, and a decodable record follows it.
  EXPECT_EQ(Ids(0), std::vector<long>{1});
  const auto info = Shell(2);
  ASSERT_FALSE(info.empty());
  const auto rows = DecodePlayerInfo(info.front());
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].id, 1);
  EXPECT_EQ((*rows)[0].name, "Hunter");
  EXPECT_EQ((*rows)[0].kills, 12);
  EXPECT_EQ((*rows)[0].score, 340);
  EXPECT_EQ((*rows)[0].lives, 2);
  EXPECT_LE((*rows)[0].colour, 3);
  EXPECT_LE((*rows)[0].outline, 1);

  // These record the positions of the last "New client" console event and the last shell event
  // whose first byte is 0.
  std::size_t addedAt = 0, connectAt = 0;
  for (std::size_t i = 0; i < handler_.events.size(); ++i) {
    const Event& e = handler_.events[i];
    if (e.kind == Event::Kind::kConsole && e.text.rfind("New client", 0) == 0) connectAt = i;
    if (e.kind == Event::Kind::kShell && e.bytes[0] == 0) addedAt = i;
  }
  EXPECT_LT(connectAt, addedAt);
}

// The session is rehosted from a record built with 2 as the second argument, and a third peer is
// then answered FULL. After A leaves, its id 1 is free again and goes to C rather than 3.
TEST_F(ClientTest, IdsAreLowestFreeFirstAndTheLimitAnswersFull) {
  TearDown();
  Obtain();
  port_ = Host(MakeRecord({"Worlds\\Multi\\DM\\Tower"}, 2));
  const UdpPeer a, b, c;
  EXPECT_EQ(Join(a, "JOIN 0 0 3 A"), 1u);
  EXPECT_EQ(Join(b, "JOIN 0 0 3 B"), 2u);
  c.SendTo(port_, "JOIN 0 0 3 C");
  EXPECT_EQ(Next(c), "FULL");
  EXPECT_EQ(Join(a, "JOIN 0 0 3 A"), 1u) << "a repeated JOIN gets the same id";

  a.SendTo(port_, "LEAVE");
  // LEAVE is handled in a later frame, so frames run until a shell message with code 1 reports the
  // removal.
  ASSERT_TRUE(RunUntil([&] { return !Ids(1).empty(); }, 5.0));
  EXPECT_EQ(Ids(1), std::vector<long>{1});
  EXPECT_EQ(Join(c, "JOIN 0 0 3 C"), 1u);
}

// A 40-character name comes back as 29 characters, and a newline ends a name, so "Two", newline,
// "Words" becomes "Two". The fields after each name still decode with their sent values.
TEST_F(ClientTest, NamesAreCutSoTheHostRecordStaysInStep) {
  const UdpPeer a, b;
  ASSERT_NE(Join(a, "JOIN 1 2 3 " + std::string(40, 'x')), 0u);
  ASSERT_NE(Join(b, std::string("JOIN 4 5 6 Two\nWords")), 0u);
  const auto rows = DecodePlayerInfo(Shell(2).back());
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].name, std::string(29, 'x'));
  EXPECT_EQ((*rows)[0].lives, 3);
  EXPECT_EQ((*rows)[1].name, "Two");
  EXPECT_EQ((*rows)[1].lives, 6);
}

// None of these datagrams may make the host accept a player, print an "IP:" line or answer the
// peer within the 0.3 seconds.
TEST_F(ClientTest, GarbageDatagramsAreIgnored) {
  const UdpPeer peer;
  const std::string garbage[] = {
      "",        "JOIN",      "JOIN 1 2", "JOIN x 2 3 name",      "JOIN 99999999999 0 0 n", "PONG",
      "PONG -1", "LEAVE now", "QUERY?",   std::string(3000, 'J'), std::string("\0\0\0", 3), "ACCEPT 1"};
  for (const std::string& g : garbage) peer.SendTo(port_, g);
  RunFor(0.3);
  EXPECT_TRUE(Ids(0).empty());
  EXPECT_FALSE(HasConsoleLineStarting("IP:"));
  EXPECT_FALSE(peer.Receive(0).has_value());
}

// The QUERY answer carries one player, a limit of 8, the level path and the session name set up by
// the default Host call.
TEST_F(ClientTest, BrowserQueryPrintsTheQueryLineAndAnswersInfo) {
  const UdpPeer player, browser;
  ASSERT_NE(Join(player, "JOIN 0 0 3 P"), 0u);
  browser.SendTo(port_, "QUERY");
  const auto answer = Next(browser);
  ASSERT_TRUE(answer.has_value());
  const auto info = kormproto::ParseServerDatagram(*answer);
  ASSERT_TRUE(info.has_value()) << *answer;
  EXPECT_EQ(info->players, 1u);
  EXPECT_EQ(info->limit, 8u);
  EXPECT_EQ(info->text, "Worlds\\Multi\\DM\\Tower");
  EXPECT_EQ(info->name, "Test Server");
  EXPECT_TRUE(HasConsoleLineStarting("IP: Received query from 127.0.0.1:" + std::to_string(browser.Port())));
}

TEST_F(ClientTest, AClientThatStopsAnsweringTimesOut) {
  TearDown();
  {
    // The variable is set only around Obtain and is gone again before Host runs.
    const ScopedEnv quick("KORMSIM_CLIENT_TIMEOUT", "0.3");
    Obtain();
  }
  port_ = Host();
  const UdpPeer silent;
  ASSERT_EQ(Join(silent, "JOIN 0 0 3 Quiet"), 1u);
  ASSERT_TRUE(RunUntil([&] { return !Ids(1).empty(); }, 10.0));
  EXPECT_EQ(Ids(1), std::vector<long>{1});
  EXPECT_TRUE(HasConsoleLineStarting("Client 1 timed out"));
}

// A round trip ends when the reply arrives, not when the next frame reads
// it: a client that answers at once has a short ping even when the host
// runs its next frame much later.
TEST_F(ClientTest, PingIsTimedByTheReplysArrivalNotByTheNextFrame) {
  // The host's socket asked for stamps when it was bound; wait until the
  // kernel really gives them, or a busy machine times the read instead.
  ASSERT_TRUE(WaitForReceiveStamps(5000)) << "the host's socket gets no receive stamps";
  const UdpPeer peer;
  peer.SendTo(port_, "JOIN 0 0 3 Quick");
  // This test drives frames itself. The first frame handles the join and sends a PING, the PONG
  // goes out, and 300 ms pass before the next frame reads it. The reported ping may not exceed the
  // time from before the first frame to the PONG, plus 5 ms.
  const auto beforeSend = std::chrono::steady_clock::now();
  ASSERT_NE(engine_->RunFrame(0), 0);  // handles the join and sends the first PING
  std::optional<uint32_t> seq;
  // Reads up to 16 datagrams, waiting up to two seconds for each, until one parses as a PING and
  // yields its sequence number.
  for (int i = 0; i < 16 && !seq; ++i) {
    const std::optional<std::string> got = peer.Receive(2000);
    ASSERT_TRUE(got.has_value()) << "no PING after the join";
    const auto msg = kormproto::ParseServerDatagram(*got);
    if (msg && msg->verb == kormproto::ServerVerb::kPing) seq = msg->number;
  }
  ASSERT_TRUE(seq.has_value());
  peer.SendTo(port_, kormproto::FormatPong(*seq));
  const auto answered = std::chrono::steady_clock::now();
  // The host is busy elsewhere for a while before its next frame.
  const auto gap = std::chrono::milliseconds(300);
  std::this_thread::sleep_for(gap);
  ASSERT_NE(engine_->RunFrame(0), 0);

  float seconds = -1;
  ASSERT_NE(engine_->QueryClientPing(1, &seconds), 0);
  const double bound = std::chrono::duration<double>(answered - beforeSend).count() + 0.005;
  EXPECT_GE(seconds, 0.0f);
  EXPECT_LE(seconds, bound) << "the wait for the next frame counted as ping";
}

TEST_F(ClientTest, ConsoleCommands) {
  const UdpPeer a("127.0.0.7"), b;
  ASSERT_EQ(Join(a, "JOIN 3 30 1 Alpha"), 1u);
  ASSERT_EQ(Join(b, "JOIN 4 40 2 Beta"), 2u);

  // Clearing events before each command keeps only that command's console output. status yields
  // three texts, the second and third naming the two players with their address and figures.
  handler_.events.clear();
  // The surrounding spaces are trimmed, so this still runs status, while "status now" below is an
  // unknown command.
  Command("  status  ");
  const auto status = ConsoleTexts();
  ASSERT_EQ(status.size(), 3u);
  EXPECT_NE(status[1].find("id 1  Alpha  127.0.0.7:" + std::to_string(a.Port())), std::string::npos) << status[1];
  EXPECT_NE(status[1].find("kills 3  score 30  lives 1"), std::string::npos) << status[1];
  EXPECT_NE(status[2].find("Beta"), std::string::npos);

  handler_.events.clear();
  Command("say hello all");
  EXPECT_EQ(Next(a), "SAY hello all");
  EXPECT_EQ(Next(b), "SAY hello all");
  EXPECT_EQ(ConsoleTexts(), std::vector<std::string>{"Server says: hello all"});

  handler_.events.clear();
  Command("kick 2");
  EXPECT_EQ(Next(b), "KICK");
  EXPECT_EQ(Ids(1), std::vector<long>{2});

  handler_.events.clear();
  // Banning id 1 kicks it and emits a shell message with code 6 and the text "1 -1" before the
  // code-1 removal; the loop below checks that order.
  Command("ban 1");
  EXPECT_EQ(Next(a), "KICK");
  ASSERT_EQ(Shell(6).size(), 1u);
  EXPECT_EQ(Shell(6)[0], (std::vector<uint8_t>{6, '1', ' ', '-', '1'}));
  EXPECT_EQ(Ids(1), std::vector<long>{1});
  std::size_t banAt = 0, removedAt = 0;
  for (std::size_t i = 0; i < handler_.events.size(); ++i) {
    if (handler_.events[i].kind != Event::Kind::kShell) continue;
    if (handler_.events[i].bytes[0] == 6) banAt = i;
    if (handler_.events[i].bytes[0] == 1) removedAt = i;
  }
  EXPECT_LT(banAt, removedAt) << "the host looks the player up when it records the ban";

  const struct {
    std::string command, answer;
  } replies[] = {{"kick 9", "No client with id 9"},
                 {"kick", "Usage: kick <id>"},
                 {"ban x", "Usage: ban <id>"},
                 {"say", "Usage: say <text>"},
                 {"fly away", "Unknown command: fly away"},
                 {"status now", "Unknown command: status now"}};
  // Each bad or unknown command must produce exactly one console text, matching the expected
  // answer.
  for (const auto& r : replies) {
    handler_.events.clear();
    Command(r.command);
    EXPECT_EQ(ConsoleTexts(), std::vector<std::string>{r.answer}) << r.command;
  }
}

// The drop is issued from inside the shell callback for the client's code-2 record. The hook
// clears itself first so the drop happens once. The removal must be reported in the same frame,
// and a later drop of the same id fails.
TEST_F(ClientTest, HostKickFromInsideAPlayerRecordCallback) {
  // The host kicks a banned client while it reads that client's first record.
  handler_.onShell = [&](const std::vector<uint8_t>& bytes) {
    if (bytes[0] == 2) {
      handler_.onShell = nullptr;
      EXPECT_NE(engine_->DropClient(1), 0);
    }
  };
  const UdpPeer peer;
  ASSERT_EQ(Join(peer, "JOIN 0 0 3 Banned"), 1u);
  EXPECT_EQ(Next(peer), "KICK");
  EXPECT_EQ(Ids(1), std::vector<long>{1}) << "reported within the same frame";
  EXPECT_EQ(engine_->DropClient(1), 0);
}

}  // namespace
}  // namespace kormsim_test
