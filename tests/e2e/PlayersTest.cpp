// Clients joining the real program over loopback: the IP log, the ban list
// with single addresses and ranges, and the operator's ban. Each join holds
// the server for 5 s, so each test makes only a few.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <ctime>
#include <map>
#include <regex>

#include "tests/e2e/IpLogFile.h"
#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;
constexpr const char* kAutokicked = " - Autokicked - IP BANNED";

// The entries of IPLOG.txt once it holds `count` of them.
std::vector<LogEntry> WaitForLog(const Workspace& work, size_t count, std::initializer_list<Child*> pump) {
  std::vector<LogEntry> entries;
  WaitUntil(
      pump,
      [&] {
        const std::string bytes = work.Read("IPLOG.txt");
        return !bytes.empty() && ParseIpLog(bytes, entries) && entries.size() >= count;
      },
      kJoinsMs);
  return entries;
}

std::time_t Now() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

class PlayersTest : public ServerTest {
 protected:
  // Clients that joined earlier must not time out while later ones join on
  // a slow (sanitizer) build.
  const Env env_ = {{"KORMSIM_CLIENT_TIMEOUT", "60"}};
};

struct Joiner {
  const char* address;
  const char* name;
  bool banned;
};

// A server that held the game for every arrival could not be played: five
// clients arriving together are all in the log well before two 5-second
// holds would have ended (one hold each would take over 20 s). The margin is
// for sanitizer builds starting five clients on a busy machine.
TEST_F(PlayersTest, ClientsArrivingTogetherAreAllTakenInAtOnce) {
  auto server = StartServerOn("Deathmatch", env_);
  ASSERT_TRUE(WaitRunning(*server));
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<Child>> bots;
  for (const char* address : {"127.0.0.21", "127.0.0.22", "127.0.0.23", "127.0.0.24", "127.0.0.25"}) {
    bots.push_back(StartBot(address, std::string("Quick") + address[9] + address[10]));
  }
  const std::vector<LogEntry> entries = WaitForLog(
      work_, bots.size(), {server.get(), bots[0].get(), bots[1].get(), bots[2].get(), bots[3].get(), bots[4].get()});
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(entries.size(), bots.size()) << work_.Read("IPLOG.txt") << server->Transcript();
  EXPECT_LT(took, std::chrono::seconds(10)) << server->Transcript();
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

TEST_F(PlayersTest, BannedAddressesAndRangesAreKickedOnJoinAndLoggedSo) {
  work_.Write("IPBANLIST.txt",
              "* Banned by hand\r\n127.0.0.7\r\n* 127.0.0.70 is named in a comment only\r\n127.0.1.5-127.0.1.9\r\n");
  const Joiner joiners[] = {
      {"127.0.0.7", "Seven", true},      // a single address
      {"127.0.0.70", "Seventy", false},  // shares the banned one's first digits
      {"127.0.1.9", "Nine", true},       // the top of the range
      {"127.0.1.10", "Ten", false},      // just above it
  };
  const std::time_t begin = Now();
  auto server = StartServerOn("Deathmatch", env_);
  ASSERT_TRUE(WaitRunning(*server));

  std::vector<std::unique_ptr<Child>> bots;
  for (const Joiner& j : joiners) bots.push_back(StartBot(j.address, j.name));
  const std::vector<LogEntry> entries =
      WaitForLog(work_, std::size(joiners), {server.get(), bots[0].get(), bots[1].get(), bots[2].get(), bots[3].get()});
  ASSERT_EQ(entries.size(), std::size(joiners)) << work_.Read("IPLOG.txt") << server->Transcript();

  std::map<std::string, LogEntry> byAddress;
  for (const LogEntry& e : entries) byAddress[e.address] = e;
  for (size_t i = 0; i < std::size(joiners); ++i) {
    const Joiner& j = joiners[i];
    SCOPED_TRACE(j.address);
    ASSERT_EQ(byAddress.count(j.address), 1u) << work_.Read("IPLOG.txt");
    const LogEntry& e = byAddress[j.address];
    EXPECT_EQ(e.rest, std::string(j.name) + (j.banned ? kAutokicked : "")) << work_.Read("IPLOG.txt");
    EXPECT_GE(e.when, begin - 120) << "entry time far before the test";
    EXPECT_LE(e.when, Now() + 120) << "entry time far after the test";
    if (j.banned) {
      EXPECT_EQ(bots[i]->Wait(kStopMs), 3) << bots[i]->Transcript();
      EXPECT_TRUE(bots[i]->FindExact(Stream::kOut, "kicked")) << bots[i]->Transcript();
    } else {
      EXPECT_FALSE(bots[i]->Wait(0)) << "not banned, yet gone\n" << bots[i]->Transcript();
    }
  }
  for (size_t i = 0; i < std::size(joiners); ++i) {
    if (!joiners[i].banned) {
      ASSERT_TRUE(StopWith(*bots[i], SIGTERM, 0));
    }
  }
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

TEST_F(PlayersTest, OperatorBanIsAppendedToTheListAndKicksTheNextJoinFromThatAddress) {
  const std::string before = "* Kept as it was\r\n127.0.0.99\r\n";
  work_.Write("IPBANLIST.txt", before);
  auto server = StartServerOn("Deathmatch", env_);
  ASSERT_TRUE(WaitRunning(*server));

  auto villain = StartBot("127.0.0.12", "Villain");
  const int id = WaitAccepted(*villain);
  ASSERT_GT(id, 0) << villain->Transcript() << server->Transcript();
  // The log entry is written with the player's first record: from then on
  // the server knows the player.
  ASSERT_EQ(WaitForLog(work_, 1, {server.get(), villain.get()}).size(), 1u) << server->Transcript();

  ASSERT_TRUE(server->WriteLine("ban " + std::to_string(id)));
  EXPECT_TRUE(server->WaitForLine(Stream::kOut, "Banned client " + std::to_string(id), kStartMs))
      << server->Transcript();
  EXPECT_EQ(villain->Wait(kStopMs), 3) << villain->Transcript();
  const std::string after = before + "\r\n* Villain - BannedFromTessel'sMod\r\n127.0.0.12\r\n";
  EXPECT_TRUE(WaitUntil(
      {server.get()}, [&] { return work_.Read("IPBANLIST.txt") == after; }, kStartMs))
      << work_.Read("IPBANLIST.txt");

  // The list is read again after the ban: the same address is now kicked.
  auto again = StartBot("127.0.0.12", "Again");
  EXPECT_EQ(again->Wait(kJoinsMs), 3) << again->Transcript() << server->Transcript();
  const std::vector<LogEntry> entries = WaitForLog(work_, 2, {server.get()});
  ASSERT_EQ(entries.size(), 2u) << work_.Read("IPLOG.txt");
  EXPECT_EQ(entries[0].rest, "Villain");
  EXPECT_EQ(entries[1].address, "127.0.0.12");
  EXPECT_EQ(entries[1].rest, std::string("Again") + kAutokicked);
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

}  // namespace
}  // namespace e2e_test
