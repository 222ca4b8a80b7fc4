// kormsim: the stand-in engine behind the ServerEngine contract, built as
// server.so. It hosts a session over UDP on 127.0.0.1 for kormbot clients,
// runs the level rotation of the game record and talks to the host through
// shell messages and console lines.
//
// One SimEngine exists per obtain (see Entry.cpp); release deletes it, which
// closes the socket and frees unreturned service lists. It has no threads:
// all work happens inside the host's calls, which the host serialises under
// its lock. Callbacks are queued and delivered only inside RunFrame.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ServerEngine.h"
#include "kormsim/GameRecord.h"
#include "kormsim/Levels.h"
#include "kormsim/Outbox.h"
#include "kormsim/Session.h"
#include "kormsim/Settings.h"

namespace kormsim {

class SimEngine final : public ServerEngine {
 public:
  static constexpr uint32_t kSerialService = 1;
  static constexpr uint32_t kUdpService = 2;
  static constexpr std::size_t kMaxCallbacksPerFrame = 4096;

  explicit SimEngine(Settings settings) : settings_(std::move(settings)) {}
  ~SimEngine();
  SimEngine(const SimEngine&) = delete;
  SimEngine& operator=(const SimEngine&) = delete;

  int32_t AttachHandler(ServerAppHandler* handler) override;
  int32_t PostShellMessage(const uint8_t* bytes, uint32_t length) override;
  int32_t LoadResourceArchives(const char* const* paths, int32_t count) override;
  int32_t LoadGameCode() override;
  int32_t PutGameOptions(const void* record, uint32_t size) override;
  int32_t DropClient(uint32_t clientId) override;
  int32_t QueryClientPing(uint32_t clientId, float* seconds) override;
  int32_t FetchLastError(char* buffer, int32_t size) override;
  int32_t RunFrame(uint32_t flags) override;
  int32_t StartNetworking(int32_t a, int32_t b) override;
  int32_t ListNetServices(NetServiceNode** list) override;
  int32_t ReleaseNetServices(NetServiceNode* list) override;
  int32_t UseNetService(uint32_t handle) override;
  int32_t HostSession(const HostSessionInfo* info) override;

 private:
  int32_t Fail(std::string text);  // keeps the text for FetchLastError, returns 0
  void StartLevel(int index, Clock::time_point now);
  void Deliver();

  Settings settings_;
  ServerAppHandler* handler_ = nullptr;
  std::string lastError_;
  std::vector<std::string> archives_;
  bool networking_ = false;
  bool serviceSelected_ = false;
  std::set<NetServiceNode*> lists_;  // handed out, not yet given back
  std::optional<GameRecord> record_;
  LevelRotation levels_;
  Outbox out_;  // before session_: the session reports into it
  std::optional<Session> session_;
  bool gameCode_ = false;
  uint64_t frames_ = 0;  // frames since the first level load
  bool failed_ = false;
  bool hangRequested_ = false;  // the console's "hang": the next frame sticks
};

}  // namespace kormsim
