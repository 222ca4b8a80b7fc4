// A player's name reaches the operator's files as the client sent it, except
// for its control bytes: the IP log and the ban list are read with cat and
// tail in a terminal, where an escape sequence would act and a lone CR would
// fake an entry.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;

// The offset of the first byte in `bytes` that a terminal would act on: a
// control byte other than the CR LF line ends, or DEL. npos when none.
size_t FirstControlByte(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const bool lineEnd =
        (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') || (b == '\n' && i > 0 && bytes[i - 1] == '\r');
    if ((b < 0x20 || b == 0x7F) && !lineEnd) return i;
  }
  return std::string::npos;
}

class PlayerNameFilesTest : public ServerTest {
 protected:
  // The join stalls the engine for seconds; the client must not time out
  // meanwhile on a slow (sanitizer) build.
  const Env env_ = {{"KORMSIM_CLIENT_TIMEOUT", "60"}};
};

TEST_F(PlayerNameFilesTest, ControlBytesOfANameAreBlanksInTheLogAndTheBanList) {
  // Clears the screen, rings, then fakes a second entry after a CR. A high
  // byte (a name in a Western code page) is kept.
  const std::string name =
      "\x1b[2J\x07"
      "\xc9ve\r* - 1.2.3.4 - Bob\x7f";
  const std::string written = " [2J \xc9ve * - 1.2.3.4 - Bob ";
  const std::string banListBefore = "* Kept as it was\r\n127.0.0.99\r\n";
  work_.Write("IPBANLIST.txt", banListBefore);
  auto server = StartServerOn("Deathmatch", env_);
  ASSERT_TRUE(WaitRunning(*server));

  auto eve = StartBot("127.0.0.5", name);
  const int id = WaitAccepted(*eve);
  ASSERT_GT(id, 0) << eve->Transcript() << server->Transcript();

  // The entry is written with the player's first record.
  const std::string logTail = " - 127.0.0.5 - " + written;
  std::string log;
  EXPECT_TRUE(WaitUntil(
      {server.get(), eve.get()},
      [&] {
        log = work_.Read("IPLOG.txt");
        return log.ends_with(logTail);
      },
      kJoinsMs))
      << "IPLOG.txt: " << log;
  EXPECT_TRUE(log.starts_with("\r\n*")) << log;
  EXPECT_EQ(FirstControlByte(log), std::string::npos) << log;

  // The operator's ban writes the name into the ban list's comment line.
  ASSERT_TRUE(server->WriteLine("ban " + std::to_string(id)));
  EXPECT_EQ(eve->Wait(kStopMs), 3) << eve->Transcript();
  const std::string banList = banListBefore + "\r\n* " + written + " - BannedFromTessel'sMod\r\n127.0.0.5\r\n";
  std::string bans;
  EXPECT_TRUE(WaitUntil(
      {server.get()},
      [&] {
        bans = work_.Read("IPBANLIST.txt");
        return bans == banList;
      },
      kStartMs))
      << "IPBANLIST.txt: " << bans;
  EXPECT_EQ(FirstControlByte(bans), std::string::npos) << bans;
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

}  // namespace
}  // namespace e2e_test
