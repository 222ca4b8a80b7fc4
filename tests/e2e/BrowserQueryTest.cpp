// Server browsers query a running server from anywhere, as often as they
// like; their queries must never hold up the game or the operator.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>

#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;
using Clock = std::chrono::steady_clock;

// The operator's bound: an answer within a second is an answer at once.
constexpr auto kPromptAnswer = std::chrono::seconds(1);
// A slow machine may miss the bound once; a server held up by the queries
// misses it every time.
constexpr int kTries = 3;

class BrowserQueryTest : public ServerTest {};

TEST_F(BrowserQueryTest, QueriesEverySecondLeaveTypedCommandsAnsweredAtOnce) {
  auto server = StartServerOn("Deathmatch");
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  ASSERT_TRUE(WaitLevelStarted(*server, running));

  auto browser = std::make_unique<Child>(
      Child::Launch{BinDir() + "/kormbot", {"--server", ServerAddress(), "--query", "--every", "1"}, work_.Dir(), {}});
  ASSERT_TRUE(browser->Started());
  // Two answers: the queries flow, and their console lines reach the window.
  const auto isInfo = [](const std::string& line) { return line.starts_with("info players "); };
  const auto first = browser->WaitForLine(Stream::kOut, isInfo, kStartMs);
  ASSERT_TRUE(first) << browser->Transcript() << server->Transcript();
  ASSERT_TRUE(browser->WaitForLine(Stream::kOut, isInfo, kStartMs, *first + 1))
      << browser->Transcript() << server->Transcript();

  size_t from = server->Lines(Stream::kOut).size();
  bool prompt = false;
  for (int attempt = 0; attempt < kTries && !prompt; ++attempt) {
    const Clock::time_point typed = Clock::now();
    ASSERT_TRUE(server->WriteLine("status"));
    // The window gives up on a server that holds its lock for too long.
    const auto answer = server->WaitForLine(
        Stream::kOut,
        [](const std::string& line) {
          return line.ends_with(" clients connected") || line.starts_with("The server is not responding");
        },
        kStopMs, from);
    ASSERT_TRUE(answer) << "status never answered\n" << server->Transcript();
    ASSERT_TRUE(server->Lines(Stream::kOut)[*answer].ends_with(" clients connected")) << server->Transcript();
    prompt = Clock::now() - typed < kPromptAnswer;
    from = *answer + 1;
  }
  EXPECT_TRUE(prompt) << "status took a second or more in each of " << kTries << " tries\n" << server->Transcript();
  // The queries are the engine's business: their lines are not shown.
  EXPECT_FALSE(server->Find(Stream::kOut, [](const std::string& line) {
    return line.find("IP: Received quer") != std::string::npos;
  })) << server->Transcript();

  browser->Signal(SIGTERM);
  EXPECT_EQ(browser->Wait(kStopMs), 0) << browser->Transcript();
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

}  // namespace
}  // namespace e2e_test
