// A start that fails in the terminal window: the boxes that ended the run
// go with the window, so their texts, reasons included, are on the terminal
// once the program has left the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/Tmux.h"
#include "tests/e2e/Workspace.h"

namespace e2e_test {

namespace {

using e2e_test::Has;
using e2e_test::Tmux;

TEST(TmuxErrorTexts, TheBoxesThatEndedTheRunAreOnTheTerminalAfterIt) {
  if (std::system("tmux -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  e2e_test::Workspace ws;
  const uint16_t port = e2e_test::FreeUdpPort();
  e2e_test::PortHolder holder(port);
  ASSERT_TRUE(holder.Held());
  Tmux tmux;
  ASSERT_TRUE(tmux.Start(ws, 100, 30, "-config Deathmatch -port " + std::to_string(port)));
  ASSERT_TRUE(tmux.WaitForText("Unable to host the game.")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Unable to start server.")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForExit()) << tmux.Screen();
  EXPECT_EQ(tmux.ExitStatus(), "1\n");

  // The texts may start on the screen's first line.
  const std::string screen = "\n" + tmux.Screen();
  EXPECT_FALSE(Has(screen, "Server Info")) << screen;
  // In the order the boxes came, each reason below its message.
  size_t at = 0;
  for (const std::string& line : {std::string("KORMServ: ERROR - Unable to host the game."),
                                  "  UDP port " + std::to_string(port) + " on 127.0.0.1 is already in use",
                                  std::string("KORMServ: ERROR - Unable to start server.")}) {
    at = screen.find("\n" + line + "\n", at);
    ASSERT_NE(at, std::string::npos) << "missing in order: " << line << "\n" << screen;
    ++at;
  }
}

}  // namespace

}  // namespace e2e_test
