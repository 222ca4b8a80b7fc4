// How the console window in a real terminal (tmux) meets the terminal's own
// ways out: input that has ended, Ctrl+\, a terminal that cannot draw, and
// a start as a background job. Each ends the program with a status, never a
// spinning or stopped process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/Tmux.h"
#include "tests/e2e/Workspace.h"

namespace e2e_test {

namespace {

using e2e_test::Has;
using e2e_test::Tmux;

class TmuxProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("tmux -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  }
  std::string Args() { return "-config Deathmatch -port " + std::to_string(e2e_test::FreeUdpPort()); }

  e2e_test::Workspace ws_;
  Tmux tmux_;
};

// Input from /dev/null is at its end from the start: nobody can answer, so
// the server stops as after SIGHUP instead of polling the ended input.
TEST_F(TmuxProcessTest, InputAtItsEndStopsTheServerCleanly) {
  ASSERT_TRUE(tmux_.Start(ws_, 100, 30, Args() + " < /dev/null"));
  ASSERT_TRUE(tmux_.WaitForExit()) << tmux_.Screen();
  EXPECT_EQ(tmux_.ExitStatus(), "0\n");
  EXPECT_FALSE(Has(tmux_.Screen(), "Server Info")) << tmux_.Screen();
}

// Ctrl+\ is a stop request like Ctrl+C: a clean end, the terminal restored.
TEST_F(TmuxProcessTest, CtrlBackslashStopsTheServerCleanly) {
  // The key reaches the whole foreground group: the shell that waits for
  // the program survives it, as an interactive one does.
  ASSERT_TRUE(tmux_.Start(ws_, 100, 30, Args(), "trap true QUIT; "));
  ASSERT_TRUE(tmux_.WaitForText("Server is running.")) << tmux_.Screen();
  tmux_.Keys("'C-\\'");
  ASSERT_TRUE(tmux_.WaitForExit()) << tmux_.Screen();
  EXPECT_EQ(tmux_.ExitStatus(), "0\n");
  EXPECT_FALSE(Has(tmux_.Screen(), "Server Info")) << tmux_.Screen();
}

// A terminal that cannot place the cursor, and a job in the background, get
// the reason and the way that works instead of a blank or stopped window.
TEST_F(TmuxProcessTest, ATerminalThatCannotDrawOrABackgroundJobIsRefused) {
  struct Case {
    const char* name;
    std::string prefix, suffix, reason;
  } cases[] = {
      {"dumb", "TERM=dumb ", "", "cannot draw the console window"},
      {"background", "set -m; ", " & wait $!", "background job"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e_test::Workspace ws;
    Tmux tmux;
    ASSERT_TRUE(tmux.Start(ws, 120, 30, Args() + c.suffix, c.prefix));
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.Screen();
    EXPECT_EQ(tmux.ExitStatus(), "2\n");
    const std::string screen = tmux.Screen();
    EXPECT_TRUE(Has(screen, c.reason)) << screen;
    EXPECT_TRUE(Has(screen, "-headless")) << screen;
    EXPECT_FALSE(Has(screen, "Server Info")) << screen;
  }
}

}  // namespace

}  // namespace e2e_test
