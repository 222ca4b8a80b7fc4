// The fixture of the terminal-window tests that host a session: the console
// window on the Deathmatch configuration in tmux (see Tmux.h), stand-in
// clients joining it over loopback, and the stop an operator makes. Skipped
// where tmux is not installed. One thread; the tmux server ends with the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/Child.h"
#include "tests/e2e/ServerHarness.h"
#include "tests/e2e/Tmux.h"

namespace e2e_test {

class TmuxServerTest : public ServerTest {
 protected:
  void SetUp() override;

  // The console window on a cols x rows terminal, up and running.
  ::testing::AssertionResult StartWindow(int cols, int rows);
  // A client joining from `address`; returns once the server accepted it.
  std::unique_ptr<Child> Join(const std::string& address, const std::string& name, std::vector<std::string> extra = {});
  // Clients from 127.0.0.2 on, started at once; returns once all are in.
  std::vector<std::unique_ptr<Child>> JoinMany(const std::vector<std::string>& names);
  // Answers the stop question with Yes and expects a clean end.
  void StopWindow();

  Tmux tmux_;
};

}  // namespace e2e_test
