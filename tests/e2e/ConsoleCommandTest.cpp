// Console commands typed on the headless program's standard input reach the
// engine's shell; the echo and the answers come back on standard output.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;

struct CommandCase {
  std::string typed;
  std::string echo;    // the console's echo line
  std::string answer;  // the engine's first answer line
};

const std::string kLong(150, 'x');

const CommandCase kCommands[] = {
    {"status", "<< Server >>  status", "0 of 16 clients connected"},
    // Outside text is printed as text, never used as a format.
    {"say 50% off %s%d%n", "<< Server >>  say 50% off %s%d%n", "Server says: 50% off %s%d%n"},
    {"%s%x%n", "<< Server >>  %s%x%n", "Unknown command: %s%x%n"},
    {"kick 9", "<< Server >>  kick 9", "No client with id 9"},
    // The input line keeps at most 119 characters.
    {kLong, "<< Server >>  " + kLong.substr(0, 119), "Unknown command: " + kLong.substr(0, 119)},
};

class ConsoleCommandTest : public ServerTest {};

TEST_F(ConsoleCommandTest, TypedCommandsAreEchoedAndAnsweredByTheEngine) {
  auto server = StartServerOn("Deathmatch");
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  // The engine's own lines come first; wait for the level so that they
  // cannot interleave with the answers.
  size_t level = 0;
  ASSERT_TRUE(WaitLevelStarted(*server, running, &level));

  size_t from = level + 1;
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(server->WriteLine(c.typed));
    const auto echo = server->WaitForLine(Stream::kOut, c.echo, kStartMs, from);
    ASSERT_TRUE(echo) << server->Transcript();
    const auto answer = server->WaitForLine(Stream::kOut, c.answer, kStartMs, *echo + 1);
    ASSERT_TRUE(answer) << server->Transcript();
    from = *answer + 1;
  }
  // The end of the input (as under a service manager) is not a stop.
  server->CloseInput();
  EXPECT_FALSE(server->Wait(1'000)) << server->Transcript();
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
  EXPECT_TRUE(MessageBoxTexts(*server).empty()) << server->Transcript();
}

}  // namespace
}  // namespace e2e_test
