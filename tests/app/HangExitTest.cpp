// The end after a hang must come even when standard output takes nothing
// more: a pipe whose reader is stuck blocks a plain write for good.
#include "app/HangExit.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "admin/AdminLog.h"
#include "config/CommandLine.h"
#include "tests/support/TempFolder.h"

namespace app_test {
using namespace app;
namespace {

// A pipe filled to the brim, its reader never reading: the next write blocks.
int FullPipe() {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  (void)fcntl(ends[1], F_SETFL, O_NONBLOCK);
  const std::string block(4096, 'x');
  while (write(ends[1], block.data(), block.size()) > 0 || errno == EINTR) {
  }
  (void)fcntl(ends[1], F_SETFL, 0);
  return ends[1];
}

TEST(HangExitDeathTest, EndsWithItsStatusThoughStandardOutputBlocks) {
  support_test::TempFolder folder;
  const std::filesystem::path log = folder.Path() / std::string(admin::kAdminLogFileName);
  EXPECT_EXIT(
      {
        // The child's own working folder: the admin log goes to the test's folder.
        std::filesystem::current_path(folder.Path());
        OutputHold hold;
        platform::NullServiceNotifier notifier;
        EndForHang({hold, notifier, FullPipe()}, 61'000);
      },
      ::testing::ExitedWithCode(config::kHangExitStatus), "");
  std::ifstream in(log, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(" - hang - " + HangLogText(61'000) + "\r\n"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace app_test
#endif
