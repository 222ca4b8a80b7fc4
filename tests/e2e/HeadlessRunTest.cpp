// The real program, headless: hosting on the given port, stopping on a
// signal, and what it does when the engine fails while running.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;

struct StopCase {
  const char* name;
  int signal;
  const char* signalName;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class HeadlessStopTest : public ServerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(HeadlessStopTest, HostsTheSessionOnItsPortAndStopsCleanly) {
  auto server = StartServer({"-config", "Deathmatch", "-port", std::to_string(port_), "-name", "E2E Loopback"});
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));

  // The session answers on the port from the command line, under the name
  // from the command line (the file says 27888 and another name).
  auto query = StartQuery();
  const auto info = query->WaitForLine(
      Stream::kOut, [](const std::string& line) { return line.starts_with("info "); }, 20'000);
  ASSERT_TRUE(info) << query->Transcript() << server->Transcript();
  const std::string& answer = query->Lines(Stream::kOut)[*info];
  EXPECT_TRUE(std::regex_match(answer, std::regex("info players 0/16 map .+ name E2E Loopback"))) << answer;
  EXPECT_EQ(query->Wait(20'000), 0) << query->Transcript();

  ASSERT_TRUE(StopWith(*server, GetParam().signal, 0));
  EXPECT_TRUE(server->FindExact(Stream::kOut, kStopped, running + 1)) << server->Transcript();
  EXPECT_EQ(CountLines(*server, Stream::kOut, kStopped), 1u) << server->Transcript();
  EXPECT_TRUE(MessageBoxTexts(*server).empty()) << server->Transcript();
  // The stop is told by the signal's name, not as a question answered.
  EXPECT_EQ(server->Lines(Stream::kErr),
            std::vector<std::string>{std::string("kormserv: stopping: ") + GetParam().signalName})
      << server->Transcript();
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessStopTest,
                         // SIGHUP: the SSH session or terminal that started it closed.
                         ::testing::Values(StopCase{"Term", SIGTERM, "SIGTERM"},
                                           StopCase{"Interrupt", SIGINT, "SIGINT"},
                                           StopCase{"Hangup", SIGHUP, "SIGHUP"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The engine's line about a new client comes before its name: the player
// is named in a line of its own once the name is known, and again on leaving.
TEST_F(ServerTest, JoinsAndLeavesNameThePlayer) {
  auto server = StartServerOn("Deathmatch", {{"KORMSIM_CLIENT_TIMEOUT", "60"}});
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  auto walker = StartBot("127.0.0.31", "Walker");
  const int id = WaitAccepted(*walker);
  ASSERT_GT(id, 0) << walker->Transcript() << server->Transcript();
  const std::string who = "Walker - [127.0.0.31] (id " + std::to_string(id) + ")";
  const auto joined = server->WaitForLine(Stream::kOut, "joined: " + who, kJoinsMs, running);
  ASSERT_TRUE(joined) << server->Transcript();
  EXPECT_EQ(CountLines(*server, Stream::kOut, "joined: " + who), 1u) << server->Transcript();

  ASSERT_TRUE(server->WriteLine("kick " + std::to_string(id)));
  EXPECT_TRUE(server->WaitForLine(Stream::kOut, "left: " + who, kStartMs, *joined + 1)) << server->Transcript();
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

class ConfigurationChoiceTest : public ServerTest {
 protected:
  void KeepOnly(const std::string& title) {
    const std::string text = work_.Read("ServerData/" + title + ".txt");
    work_.Remove("ServerData");
    work_.Write("ServerData/" + title + ".txt", text);
  }
};

TEST_F(ConfigurationChoiceTest, TheOnlyConfigurationIsUsedWithoutAsking) {
  KeepOnly("Hunt");
  auto server = StartServer({"-port", std::to_string(port_)});
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  // The first level of the hunt list, not of any other game type.
  EXPECT_TRUE(server->WaitForLine(
      Stream::kOut,
      [](const std::string& line) { return line.starts_with("Level started: ") && line.ends_with("Jungle"); }, kStartMs,
      running))
      << server->Transcript();
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

TEST_F(ConfigurationChoiceTest, SeveralConfigurationsAreNotGuessedBetweenAndAreNamed) {
  auto server = StartServer({"-port", std::to_string(port_)});
  ASSERT_EQ(server->Wait(kStopMs), 1) << server->Transcript();
  EXPECT_EQ(MessageBoxTexts(*server),
            (std::vector<std::string>{"ERROR - No server configuration file.  A configuration file must be setup "
                                      "inside the game menus and selected for the server.",
                                      kUnableToStart}))
      << server->Transcript();
  // The operator learns which names -config can take.
  for (const char* title : {"Deathmatch", "Evac", "Hunt"}) {
    EXPECT_TRUE(
        server->Find(Stream::kErr, [title](const std::string& line) { return line.find(title) != std::string::npos; }))
        << title << "\n"
        << server->Transcript();
  }
  EXPECT_FALSE(server->FindExact(Stream::kOut, kRunning)) << server->Transcript();
}

class EngineFaultTest : public ServerTest {};

TEST_F(EngineFaultTest, FailedFrameShowsTheEngineTextStopsTheServerAndKeepsTheProgram) {
  auto server = StartServerOn("Deathmatch", {{"KORMSIM_FAIL", "runframe:3"}});
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  const auto failure = server->WaitForLine(Stream::kOut, "kormsim: frame 3 failed (injected)", kStartMs, running);
  ASSERT_TRUE(failure) << server->Transcript();
  ASSERT_TRUE(server->WaitForLine(Stream::kOut, kStopped, kStopMs, *failure + 1)) << server->Transcript();

  // No error box and no exit: the operator still has the window.
  EXPECT_FALSE(server->Wait(1'000)) << server->Transcript();
  EXPECT_TRUE(MessageBoxTexts(*server).empty()) << server->Transcript();

  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
  EXPECT_EQ(CountLines(*server, Stream::kOut, kStopped), 1u) << server->Transcript();
}

TEST_F(EngineFaultTest, OutOfMemoryReportEndsTheProgramWithStatusOne) {
  auto server = StartServerOn("Deathmatch", {{"KORMSIM_FAIL", "oom:3"}});
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  ASSERT_EQ(server->Wait(kStopMs), 1) << server->Transcript();
  EXPECT_EQ(MessageBoxTexts(*server), std::vector<std::string>{"ERROR - Out of memory.  The server will be shutdown."})
      << server->Transcript();
  EXPECT_TRUE(server->FindExact(Stream::kOut, kStopped, running + 1)) << server->Transcript();
}

TEST_F(EngineFaultTest, StuckFrameIsGivenUpWithinTheStopBoundAndTheProgramEndsCleanly) {
  auto server = StartServerOn("Deathmatch", {{"KORMSIM_FAIL", "hang:3"}});
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  // The stand-in says so on its error stream as its frame gets stuck, with
  // the update lock held.
  ASSERT_TRUE(server->WaitForLine(Stream::kErr, "kormsim: frame 3 hangs (injected)", kStartMs)) << server->Transcript();

  // The stop waits its 5 s for the update thread, then gives it up; an
  // ordinary stop would end at once. The process then ends normally although
  // the thread is still inside the engine library, which must stay loaded.
  const auto signalled = std::chrono::steady_clock::now();
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
  const auto took = std::chrono::steady_clock::now() - signalled;
  EXPECT_GE(took, std::chrono::milliseconds(5000)) << "the stop did not wait for the stuck thread";
  EXPECT_LT(took, std::chrono::milliseconds(15000)) << "the stop did not give the thread up in time";
  EXPECT_TRUE(server->FindExact(Stream::kOut, kStopped, running + 1)) << server->Transcript();
  EXPECT_TRUE(MessageBoxTexts(*server).empty()) << server->Transcript();
}

}  // namespace
}  // namespace e2e_test
