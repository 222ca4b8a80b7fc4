/*
 * Implements the fixture's launchers and waiters on top of Child. Each launcher builds an argument
 * list and starts a binary from BinDir() with the working folder as its directory; a failed start
 * records a non-fatal failure, and the child is still returned. The waiters search a child's
 * captured output from a line index forward, so a caller can chain them; WaitRunning does this for
 * the three start lines. AcceptedId parses a kormbot acceptance line, and WaitAccepted waits for
 * one with a positive id.
 */
#include "tests/e2e/ServerHarness.h"

#include <signal.h>

#include <algorithm>
#include <charconv>

namespace e2e_test {

std::unique_ptr<Child> ServerTest::StartServer(std::vector<std::string> args, const Env& env) {
  // -headless goes first, ahead of every argument the caller passes.
  args.insert(args.begin(), "-headless");
  auto child = std::make_unique<Child>(Child::Launch{BinDir() + "/kormserv", std::move(args), work_.Dir(), env});
  EXPECT_TRUE(child->Started()) << "cannot start " << BinDir() << "/kormserv";
  return child;
}

std::unique_ptr<Child> ServerTest::StartServerOn(const std::string& config, const Env& env) {
  return StartServer({"-config", config, "-port", std::to_string(port_)}, env);
}

std::unique_ptr<Child> ServerTest::StartBot(const std::string& bindAddress, const std::string& name,
                                            std::vector<std::string> extra) {
  std::vector<std::string> args = {"--server", ServerAddress(), "--bind", bindAddress, "--name", name, "--wait", "80"};
  // `extra` comes after the defaults, as in {"--time", "4"}.
  args.insert(args.end(), extra.begin(), extra.end());
  auto child = std::make_unique<Child>(Child::Launch{BinDir() + "/kormbot", std::move(args), work_.Dir(), {}});
  EXPECT_TRUE(child->Started()) << "cannot start " << BinDir() << "/kormbot";
  return child;
}

std::unique_ptr<Child> ServerTest::StartQuery() {
  auto child = std::make_unique<Child>(
      Child::Launch{BinDir() + "/kormbot", {"--query", "--server", ServerAddress(), "--wait", "15"}, work_.Dir(), {}});
  EXPECT_TRUE(child->Started());
  return child;
}

::testing::AssertionResult ServerTest::WaitRunning(Child& server, size_t* runningIndex) {
  size_t from = 0;
  // Each line is searched for only after the one before it, so the three must appear in this
  // order; a kRunning seen only before kInitialized fails.
  for (const char* line : {kInitializing, kInitialized, kRunning}) {
    const std::optional<size_t> at = server.WaitForLine(Child::Stream::kOut, line, kStartMs, from);
    if (!at) {
      return ::testing::AssertionFailure() << "no \"" << line << "\" after the earlier start lines\n"
                                           << server.Transcript();
    }
    from = *at + 1;
  }
  // `from` is one past kRunning's index here.
  if (runningIndex != nullptr) *runningIndex = from - 1;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ServerTest::WaitLevelStarted(Child& server, size_t from, size_t* levelIndex) {
  const std::optional<size_t> at = server.WaitForLine(
      Child::Stream::kOut, [](const std::string& line) { return line.starts_with("Level started: "); }, kStartMs, from);
  if (!at) return ::testing::AssertionFailure() << "no level started\n" << server.Transcript();
  if (levelIndex != nullptr) *levelIndex = *at;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ServerTest::StopWith(Child& server, int signal, int status) {
  server.Signal(signal);
  const std::optional<int> exit = server.Wait(kStopMs);
  // A child still running after kStopMs fails the result; an exit status other than `status` fails
  // it too.
  if (!exit) return ::testing::AssertionFailure() << "still running after the signal\n" << server.Transcript();
  if (*exit != status) {
    return ::testing::AssertionFailure() << "exit status " << *exit << ", expected " << status << "\n"
                                         << server.Transcript();
  }
  return ::testing::AssertionSuccess();
}

std::vector<std::string> MessageBoxTexts(const Child& server) {
  static const std::string kCaption = "KORMServ: ";
  std::vector<std::string> texts;
  for (const std::string& line : server.Lines(Child::Stream::kErr)) {
    if (line.starts_with(kCaption)) texts.push_back(line.substr(kCaption.size()));
  }
  return texts;
}

size_t CountLines(const Child& child, Child::Stream stream, const std::string& text) {
  const auto& lines = child.Lines(stream);
  // Counts lines that equal `text` whole, not lines that merely contain it.
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
}

int AcceptedId(const std::string& line) {
  static const std::string kAccepted = "accepted ";
  if (!line.starts_with(kAccepted)) return -1;
  int id = -1;
  const char* first = line.data() + kAccepted.size();
  const char* last = line.data() + line.size();
  // "accepted 12" gives 12; "accepted 12x" stops parsing before the x, so end != last and the
  // result is -1, as it is for "accepted " with no digits.
  const auto [end, ec] = std::from_chars(first, last, id);
  return ec == std::errc{} && end == last ? id : -1;
}

int WaitAccepted(Child& bot, int ms) {
  const auto line = bot.WaitForLine(
      Child::Stream::kOut, [](const std::string& l) { return AcceptedId(l) > 0; }, ms);
  return line ? AcceptedId(bot.Lines(Child::Stream::kOut)[*line]) : -1;
}

}  // namespace e2e_test
