// The console's own ban commands typed on the headless program's standard
// input: a ban by client id kicks the client and is in the file before the
// answer; the list, a refused loopback ban, an unban that gives the file
// back byte for byte, an unknown command kept from the engine, and one
// admin log line per action.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>

#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;

class BanCommandTest : public ServerTest {};

TEST_F(BanCommandTest, BanListUnbanFromStandardInput) {
  const std::string before = "* Kept as it was\r\nnot an address\r\n127.0.0.99\r\n";
  work_.Write("IPBANLIST.txt", before);
  auto server = StartServerOn("Deathmatch");
  size_t from = 0;
  ASSERT_TRUE(WaitRunning(*server, &from));

  auto target = StartBot("127.0.0.13", "Target");
  const int id = WaitAccepted(*target);
  ASSERT_GT(id, 0) << target->Transcript() << server->Transcript();
  // The address is known once the first record is logged.
  ASSERT_TRUE(WaitUntil(
      {server.get(), target.get()}, [&] { return work_.Read("IPLOG.txt").find("Target") != std::string::npos; },
      kJoinsMs))
      << server->Transcript();

  const auto say = [&](const std::string& line, const std::string& answer) {
    EXPECT_TRUE(server->WriteLine(line));
    const auto at = server->WaitForLine(Stream::kOut, answer, kStartMs, from);
    EXPECT_TRUE(at) << line << "\n" << server->Transcript();
    if (at) from = *at + 1;
    return at.has_value();
  };

  ASSERT_TRUE(say("/ban " + std::to_string(id) + " 30m aim bot",
                  "Banned #2 127.0.0.13 for 30m (reason: aim bot); written to IPBANLIST.txt."));
  ASSERT_TRUE(server->WaitForLine(Stream::kOut, "Client " + std::to_string(id) + " was kicked.", kStartMs, from));
  EXPECT_EQ(target->Wait(kStopMs), 3) << target->Transcript();
  const std::string banned = work_.Read("IPBANLIST.txt");
  ASSERT_EQ(banned.rfind(before, 0), 0u) << banned;
  EXPECT_TRUE(std::regex_match(banned.substr(before.size()),
                               std::regex("\r\n\\* ban: by=headless input; at=\\S+Z; until=\\S+Z; reason=aim bot\r\n"
                                          "127\\.0\\.0\\.13\r\n")))
      << banned;

  ASSERT_TRUE(say("/bans", "Bans 1-2 of 2 (page 1 of 1):"));
  ASSERT_TRUE(server->WaitForLine(
      Stream::kOut,
      [](const std::string& l) { return l.starts_with("#2 127.0.0.13 | reason: aim bot | by: headless input"); },
      kStartMs, from));
  ASSERT_TRUE(say("/ban 127.0.0.1",
                  "A ban of 127.0.0.1 holds 127.0.0.1 and locks out this machine's own tests and "
                  "tools; to ban it all the same, repeat the command with confirm at its end."));
  EXPECT_EQ(work_.Read("IPBANLIST.txt"), banned);
  ASSERT_TRUE(say("/frob 1",
                  "unknown command \"/frob\"; the console's commands are /bans, /bans find, /ban, /unban, "
                  "/reloadbans, /help"));
  ASSERT_TRUE(say("/unban 127.0.0.13", "Unbanned #2 127.0.0.13 (reason: aim bot); removed from IPBANLIST.txt."));
  EXPECT_EQ(work_.Read("IPBANLIST.txt"), before);

  // The console's own lines never reached the engine's shell.
  for (const std::string& line : server->Lines(Stream::kOut)) {
    EXPECT_EQ(line.find("<< Server >>  /"), std::string::npos) << line;
    EXPECT_EQ(line.find("Unknown command: /"), std::string::npos) << line;
  }
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));

  const std::string log = work_.Read("ADMINLOG.txt");
  const std::regex line("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - ([a-z ]+) - by headless input - ([^\r]*)\r\n");
  std::vector<std::string> actions;
  for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
    actions.push_back((*it)[1].str() + ": " + (*it)[2].str());
  }
  const std::string client = "client " + std::to_string(id) + " \"Target\" 127.0.0.13";
  EXPECT_EQ(actions, (std::vector<std::string>{"ban: " + client + " - 30m: aim bot", "kick: " + client,
                                               "unban: 127.0.0.13 - #2"}))
      << log;
}

}  // namespace
}  // namespace e2e_test
