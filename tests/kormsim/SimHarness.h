// Drives the stand-in engine server.so the way the host does: loads it once
// per test process (never unloaded, so a frame left hanging by a fault test
// keeps its code), obtains an engine, records every callback and decodes
// shell messages with the host's stream rules.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ServerEngine.h"

namespace kormsim_test {

std::string BinDir();

// The library's two entry points, called directly (the library is loaded on
// first use; a missing library fails the calling test).
int32_t ObtainRaw(int32_t version, const EngineGameId* id, ServerEngine** out);
int32_t ReleaseRaw();

struct Event {
  enum class Kind { kShell, kConsole, kOutOfMemory };
  Kind kind;
  std::vector<uint8_t> bytes;  // Shell
  std::string text;            // Console
};

class RecordingHandler final : public ServerAppHandler {
 public:
  int32_t NotifyShellMessage(const uint8_t* data, uint32_t length) override;
  int32_t NotifyConsoleText(const char* text) override;
  int32_t NotifyOutOfMemory() override;

  std::vector<Event> events;
  // Called for each shell message after it is recorded (e.g. to kick back).
  std::function<void(const std::vector<uint8_t>&)> onShell;
};

// Reads a shell message the way the host's decoder does: white space skipped
// before numbers and single characters, names read up to a line feed.
class HostStream {
 public:
  explicit HostStream(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  std::optional<uint8_t> Char();     // skips white space
  std::optional<uint8_t> RawChar();  // no skipping
  std::optional<long> Number();
  std::optional<std::string> Line(std::size_t maxChars);
  bool AtEnd() const { return pos_ >= bytes_.size(); }

 private:
  void SkipSpace();
  const std::vector<uint8_t>& bytes_;
  std::size_t pos_ = 0;
};

struct PlayerRow {
  long id;
  std::string name;
  long kills, score, lives;
  uint8_t colour, outline;
};
// Decodes a whole PlayerInfo message (code included); nullopt when it does
// not decode completely or lacks the -1 end.
std::optional<std::vector<PlayerRow>> DecodePlayerInfo(const std::vector<uint8_t>& bytes);

// A zero-filled 2412-byte game options record with the fields the engine reads.
std::vector<uint8_t> MakeRecord(const std::vector<std::string>& maps, uint8_t maxPlayers = 8,
                                float timeLimitSeconds = 0, const std::string& name = "Test Server");

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
};

class EngineTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Obtains and attaches; fails the test when that is refused.
  void Obtain();
  // Networking, service, options and session on a free port; returns the port.
  uint16_t Host(const std::vector<uint8_t>& record);
  uint16_t Host() { return Host(MakeRecord({"Worlds\\Multi\\DM\\Tower", "Worlds\\Multi\\DM\\Pit"})); }
  std::string LastError();
  void PostLoadLevel();

  // Runs frames (about 10 ms apart) until `done` holds or `seconds` pass.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10.0);
  // Runs frames for about `seconds`.
  void RunFor(double seconds);

  std::vector<std::vector<uint8_t>> Shell(uint8_t code) const;
  std::vector<std::string> ConsoleLines() const;
  std::vector<std::string> ConsoleTexts() const;  // ConsoleText shell messages
  bool HasConsoleLineStarting(const std::string& prefix) const;

  RecordingHandler handler_;
  ServerEngine* engine_ = nullptr;
};

}  // namespace kormsim_test
