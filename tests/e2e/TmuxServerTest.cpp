#include "tests/e2e/TmuxServerTest.h"

#include <cstdlib>
#include <utility>

namespace e2e_test {

void TmuxServerTest::SetUp() {
  if (std::system("tmux -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
}

::testing::AssertionResult TmuxServerTest::StartWindow(int cols, int rows) {
  if (!tmux_.Start(work_, cols, rows, "-config Deathmatch -port " + std::to_string(port_))) {
    return ::testing::AssertionFailure() << "tmux did not start";
  }
  if (!tmux_.WaitForText(kRunning)) return ::testing::AssertionFailure() << "not running\n" << tmux_.Screen();
  return ::testing::AssertionSuccess();
}

std::unique_ptr<Child> TmuxServerTest::Join(const std::string& address, const std::string& name,
                                            std::vector<std::string> extra) {
  auto bot = StartBot(address, name, std::move(extra));
  // An EXPECT rather than an ASSERT, so an unaccepted client is still returned and the test goes
  // on.
  EXPECT_GT(WaitAccepted(*bot), 0) << name << " was not accepted\n" << bot->Transcript() << tmux_.Screen();
  return bot;
}

std::vector<std::unique_ptr<Child>> TmuxServerTest::JoinMany(const std::vector<std::string>& names) {
  std::vector<std::unique_ptr<Child>> bots;
  // Every client starts before any wait, so the joins overlap; the third name, for example, joins
  // from 127.0.0.4.
  for (size_t i = 0; i < names.size(); ++i) bots.push_back(StartBot("127.0.0." + std::to_string(2 + i), names[i]));
  for (auto& bot : bots) {
    EXPECT_GT(WaitAccepted(*bot), 0) << bot->Transcript();
  }
  return bots;
}

void TmuxServerTest::StopWindow() {
  tmux_.Keys("Escape");
  ASSERT_TRUE(tmux_.WaitForText("Are you sure you want to stop the server?")) << tmux_.Screen();
  // M-y is the Yes answer.
  tmux_.Keys("M-y");
  ASSERT_TRUE(tmux_.WaitForExit()) << tmux_.Screen();
  EXPECT_EQ(tmux_.ExitStatus(), "0\n");
}

}  // namespace e2e_test
