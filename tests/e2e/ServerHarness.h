// The fixture of the end-to-end tests: a fresh working folder, a free port,
// and helpers that start the real kormserv (headless) and kormbot clients in
// it. Processes started here end with the test (see Child).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Child.h"
#include "tests/e2e/Workspace.h"

namespace e2e_test {

inline constexpr const char* kInitializing = "Initializing the server...";
inline constexpr const char* kInitialized = "Server initialized.";
inline constexpr const char* kRunning = "Server is running.";
inline constexpr const char* kStopped = "Server stopped.";
inline constexpr const char* kUnableToStart = "ERROR - Unable to start server.";

// Generous bounds: sanitizer builds start and stop several times slower.
inline constexpr int kStartMs = 20'000;
inline constexpr int kStopMs = 20'000;
// Generous too: several joins on a loaded sanitizer build.
inline constexpr int kJoinsMs = 90'000;

using Env = std::vector<std::pair<std::string, std::string>>;

class ServerTest : public ::testing::Test {
 protected:
  // kormserv -headless <args> in the working folder.
  std::unique_ptr<Child> StartServer(std::vector<std::string> args, const Env& env = {});
  // The usual start: -config <config> -port <port_>.
  std::unique_ptr<Child> StartServerOn(const std::string& config, const Env& env = {});
  // A client joining from `bindAddress` (127.x.y.z) under `name`.
  std::unique_ptr<Child> StartBot(const std::string& bindAddress, const std::string& name,
                                  std::vector<std::string> extra = {});
  std::unique_ptr<Child> StartQuery();

  // Waits for the three start lines in order; the index of the last.
  ::testing::AssertionResult WaitRunning(Child& server, size_t* runningIndex = nullptr);
  // Waits for the first level's start line after line `from`; its index.
  ::testing::AssertionResult WaitLevelStarted(Child& server, size_t from, size_t* levelIndex = nullptr);
  // Stops with `signal` and expects exit status `status`.
  ::testing::AssertionResult StopWith(Child& server, int signal, int status = 0);

  std::string ServerAddress() const { return "127.0.0.1:" + std::to_string(port_); }

  Workspace work_;
  uint16_t port_ = FreeUdpPort();
};

// Texts of the message boxes the headless server wrote on stderr, in order.
std::vector<std::string> MessageBoxTexts(const Child& server);
size_t CountLines(const Child& child, Child::Stream stream, const std::string& text);

// The client id of a kormbot "accepted <id>" line, or -1.
int AcceptedId(const std::string& line);
// The client id `bot` says it was accepted with, once it says so within
// `ms`; -1 when it does not.
int WaitAccepted(Child& bot, int ms = kJoinsMs);

}  // namespace e2e_test
