// The console window in a real terminal: kormserv runs in a detached tmux
// session, keys go in with send-keys and the screen comes back with
// capture-pane. Each test has its own tmux server (socket korm-<pid>-<n>),
// killed at the end, and its own working folder with the demo
// configurations. Every wait polls the screen with a deadline.

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/Tmux.h"
#include "tests/e2e/Workspace.h"

namespace e2e_test {

namespace {

using e2e_test::Has;
using e2e_test::LineWith;
using e2e_test::Tmux;

class TmuxWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("tmux -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  }
  std::string PortArg() { return "-port " + std::to_string(e2e_test::FreeUdpPort()); }
};

TEST_F(TmuxWindowTest, RunsTakesCommandsAndAsksBeforeStopping) {
  e2e_test::Workspace ws;
  Tmux tmux;
  ASSERT_TRUE(tmux.Start(ws, 100, 30, "-config Deathmatch " + PortArg()));
  ASSERT_TRUE(tmux.WaitForText("Server is running.")) << tmux.Screen();
  std::string screen = tmux.Screen();
  // The name field shows the configured name as far as its width goes; the
  // engine's hosting line, which comes with the first frames after the
  // start, has it whole.
  EXPECT_TRUE(Has(LineWith(screen, "Server Name:"), "KORMServ Demo")) << screen;
  EXPECT_TRUE(tmux.WaitForText("hosting \"KORMServ Demo Deathmatch\"")) << tmux.Screen();
  EXPECT_TRUE(Has(LineWith(screen, "Game Type:"), "Deathmatch")) << screen;
  EXPECT_TRUE(Has(screen, "Tessel's Korm Dedicated Server V1.0.3")) << screen;

  tmux.Text("status");
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitForText("<< Server >>  status")) << tmux.Screen();

  // A command typed on after an Escape answers nothing, and its Enter is No.
  tmux.Text("say hel");
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("Are you sure you want to stop the server?")) << tmux.Screen();
  tmux.Text("lo y");
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitFor([](const std::string& s) { return !Has(s, "Are you sure"); })) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("Are you sure you want to stop the server?")) << tmux.Screen();
  tmux.Keys("M-n");
  EXPECT_TRUE(tmux.WaitFor([](const std::string& s) { return !Has(s, "Are you sure"); })) << tmux.Screen();
  // The line still holds "say hel": nothing answered the question from it.
  EXPECT_TRUE(Has(tmux.Screen(), "say hel")) << tmux.Screen();
  for (int i = 0; i < 7; ++i) tmux.Keys("BSpace");
  // Still running: another command is still echoed.
  tmux.Text("players");
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitForText("<< Server >>  players")) << tmux.Screen();
  EXPECT_EQ(tmux.ExitStatus(), "");

  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("Are you sure you want to stop the server?")) << tmux.Screen();
  tmux.Keys("M-y");
  ASSERT_TRUE(tmux.WaitForExit()) << tmux.Screen();
  EXPECT_EQ(tmux.ExitStatus(), "0\n");
  // The terminal is back to its own screen: the window is gone from it.
  EXPECT_FALSE(Has(tmux.Screen(), "Server Info")) << tmux.Screen();
}

TEST_F(TmuxWindowTest, ChooserOnTheSmallestTerminalAndStopSignal) {
  e2e_test::Workspace ws;
  Tmux tmux;
  ASSERT_TRUE(tmux.Start(ws, 80, 24, PortArg()));
  ASSERT_TRUE(tmux.WaitForText("Server Config File:")) << tmux.Screen();
  EXPECT_TRUE(Has(tmux.Screen(), "Select Config"));
  // Sorted: Deathmatch, Evac, Hunt, ...; Down picks the second.
  tmux.Keys("Down");
  EXPECT_TRUE(tmux.WaitForText("Evac")) << tmux.Screen();
  tmux.Keys("Enter");
  // The console is short here and scrolls on; the game type shows the start.
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(LineWith(s, "Game Type:"), "Evacuation"); }))
      << tmux.Screen();
  const std::string screen = tmux.Screen();
  for (const char* label : {"Server Info", "Server Name:", "Game Type:", "Running Time:", "Peak Players:",
                            "Total Players:", "Terminate Server", "Current Players:", "Average Ping:", "Kick Player",
                            "Time in Level:", "Next Level", "Select Level", "Clear Console", "Console"}) {
    EXPECT_TRUE(Has(screen, label)) << label << "\n" << screen;
  }
  EXPECT_FALSE(Has(screen, "Enlarge")) << screen;

  // SIGTERM: Terminate Server answered Yes; the program ends with 0.
  const int pid = tmux.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux.WaitForExit()) << tmux.Screen();
  EXPECT_EQ(tmux.ExitStatus(), "0\n");
  EXPECT_FALSE(Has(tmux.Screen(), "Server Info")) << tmux.Screen();
}

// A value is a value even when it reads like a mode switch: the window
// opens and hosts under that name.
TEST_F(TmuxWindowTest, ANameThatReadsLikeASwitchStillOpensTheWindow) {
  e2e_test::Workspace ws;
  Tmux tmux;
  ASSERT_TRUE(tmux.Start(ws, 100, 30, "-name -headless -config Deathmatch " + PortArg()));
  ASSERT_TRUE(tmux.WaitForText("Server is running.")) << tmux.Screen();
  const std::string screen = tmux.Screen();
  EXPECT_TRUE(Has(screen, "Server Info")) << screen;
  EXPECT_TRUE(Has(LineWith(screen, "Server Name:"), "-headless")) << screen;
  EXPECT_TRUE(tmux.WaitForText("hosting \"-headless\"")) << tmux.Screen();

  const int pid = tmux.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux.WaitForExit()) << tmux.Screen();
  EXPECT_EQ(tmux.ExitStatus(), "0\n");
}

}  // namespace

}  // namespace e2e_test
