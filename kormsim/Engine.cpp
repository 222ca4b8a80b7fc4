/*
 * Implements the engine contract as a chain of setup calls, each refusing to run before the one it
 * needs: StartNetworking, UseNetService on the UDP service, PutGameOptions, HostSession and
 * LoadGameCode. Shell messages from the host load or rotate levels and run console commands.
 * RunFrame advances the level timer, polls the session and hands queued callbacks to the handler.
 * Faults named in the settings make chosen steps fail on purpose, and failures keep their text in
 * lastError_ for FetchLastError.
 */
#include "kormsim/Engine.h"

#include <cstdio>
#include <cstring>
#include <thread>

#include "kormsim/Console.h"
#include "kormsim/ShellCodec.h"

namespace kormsim {
namespace {

// These bound what LoadResourceArchives accepts: the number of archives, and the bytes read from
// each path, where strnlen stops even without a NUL.
constexpr std::size_t kMaxArchives = 1024;
constexpr std::size_t kMaxPathLength = 4096;

// The injected hang: the frame never comes back to the host, which has to
// strand its thread. Touches no engine state, so the engine may be
// released meanwhile; sleeping is a cancellation point. Bounded to a day.
void HangForever() {
  for (int second = 0; second < 24 * 3600; ++second) std::this_thread::sleep_for(std::chrono::seconds(1));
}

void FreeList(NetServiceNode* node) {
  for (std::size_t i = 0; node != nullptr && i < 16; ++i) {
    NetServiceNode* next = node->next;
    delete node;
    node = next;
  }
}

NetServiceNode* MakeNode(uint32_t handle, uint32_t flags, const char* label) {
  auto* node = new NetServiceNode{};
  node->handle = handle;
  node->flags = flags;
  // The node is value-initialised to zeros and one byte is left over, so a long label is cut
  // rather than left unterminated.
  std::strncpy(reinterpret_cast<char*>(node->unread), label, sizeof node->unread - 1);
  return node;
}

}  // namespace

SimEngine::~SimEngine() {
  for (NetServiceNode* list : lists_) FreeList(list);
}

int32_t SimEngine::Fail(std::string text) {
  lastError_ = std::move(text);
  return 0;
}

int32_t SimEngine::AttachHandler(ServerAppHandler* handler) {
  if (handler != nullptr && settings_.faults.attach) {
    lastError_ = "kormsim: AttachHandler failed (injected)";
    // Returns 0 on success and 1 on failure, as PostShellMessage does. Detaching with a null
    // handler is never refused.
    return 1;
  }
  handler_ = handler;
  return 0;
}

int32_t SimEngine::LoadResourceArchives(const char* const* paths, int32_t count) {
  if (settings_.faults.resources) return Fail("kormsim: LoadResourceArchives failed (injected)");
  if (paths == nullptr || count < 1 || static_cast<std::size_t>(count) > kMaxArchives) {
    return Fail("kormsim: LoadResourceArchives needs 1 to 1024 paths");
  }
  std::vector<std::string> names;
  for (int32_t i = 0; i < count; ++i) {
    if (paths[i] == nullptr) return Fail("kormsim: resource archive " + std::to_string(i) + " is null");
    // Names are copied out, so the engine keeps nothing that points into the host's array.
    names.emplace_back(paths[i], strnlen(paths[i], kMaxPathLength));
  }
  archives_ = std::move(names);
  return 1;
}

int32_t SimEngine::StartNetworking(int32_t, int32_t) {
  if (settings_.faults.networking) return Fail("kormsim: StartNetworking failed (injected)");
  networking_ = true;
  return 1;
}

int32_t SimEngine::ListNetServices(NetServiceNode** list) {
  if (list == nullptr) return Fail("kormsim: ListNetServices without a list pointer");
  *list = nullptr;
  if (!networking_) return Fail("kormsim: ListNetServices before StartNetworking");
  // Under the injected fault the UDP service is listed without its "use me" bit.
  const uint32_t udpFlags = settings_.faults.services ? 0u : 1u;
  NetServiceNode* head = MakeNode(kSerialService, 0, "serial");
  head->next = MakeNode(kUdpService, udpFlags, "udp loopback");
  // Each call builds a fresh list. lists_ records it until ReleaseNetServices or the destructor
  // frees it.
  lists_.insert(head);
  *list = head;
  return 1;
}

int32_t SimEngine::ReleaseNetServices(NetServiceNode* list) {
  // Only lists this engine handed out are freed, each once.
  if (lists_.erase(list) == 0) return 0;
  FreeList(list);
  return 1;
}

int32_t SimEngine::UseNetService(uint32_t handle) {
  if (settings_.faults.useservice) return Fail("kormsim: UseNetService failed (injected)");
  if (!networking_) return Fail("kormsim: UseNetService before StartNetworking");
  if (handle != kUdpService) return Fail("kormsim: service " + std::to_string(handle) + " cannot host");
  serviceSelected_ = true;
  return 1;
}

int32_t SimEngine::PutGameOptions(const void* record, uint32_t size) {
  std::optional<GameRecord> decoded = GameRecord::Decode(record, size);
  if (!decoded) {
    return Fail("kormsim: game options record of " + std::to_string(size) + " bytes, expected " +
                std::to_string(kGameRecordSize));
  }
  // A level time from the settings overrides the record's; with neither, levels never expire.
  // Rebuilding the rotation also drops any running level.
  const double limit = settings_.levelSeconds.value_or(decoded->timeLimitSeconds);
  levels_ = LevelRotation(decoded->maps, limit);
  record_ = std::move(decoded);
  return 1;
}

int32_t SimEngine::HostSession(const HostSessionInfo* info) {
  if (settings_.faults.host) return Fail("kormsim: HostSession failed (injected)");
  if (info == nullptr) return Fail("kormsim: HostSession without session info");
  if (!serviceSelected_) return Fail("kormsim: HostSession before UseNetService");
  if (!record_) return Fail("kormsim: HostSession before PutGameOptions");
  // Checked before the cast to 16 bits, so 70000 is refused instead of wrapping to 4464.
  if (info->port > 0xFFFF) return Fail("kormsim: port " + std::to_string(info->port) + " out of range");
  platform::UdpSocketError error;
  std::optional<platform::UdpSocket> socket =
      platform::UdpSocket::Bind({platform::kLoopbackIp, static_cast<uint16_t>(info->port)}, error);
  if (!socket) {
    return Fail(error.addressInUse ? "UDP port " + std::to_string(info->port) + " on 127.0.0.1 is already in use"
                                   : "kormsim: " + error.Text());
  }
  const std::string name(info->sessionName, strnlen(info->sessionName, sizeof info->sessionName));
  const uint16_t port = socket->Port();
  // Replacing a session closes the old socket.
  session_.reset();
  session_.emplace(std::move(*socket), name, record_->maxTotalPlayers, settings_.clientTimeoutSeconds, out_);
  out_.Line("kormsim: hosting \"" + name + "\" on 127.0.0.1:" + std::to_string(port));
  return 1;
}

int32_t SimEngine::LoadGameCode() {
  if (settings_.faults.gamecode) return Fail("kormsim: LoadGameCode failed (injected)");
  if (!session_) return Fail("kormsim: LoadGameCode before HostSession");
  gameCode_ = true;
  return 1;
}

int32_t SimEngine::PostShellMessage(const uint8_t* bytes, uint32_t length) {
  // Answers 0 for a message it acted on and 1 for one it refused, with the reason in lastError_.
  // Bad level choices are instead told to the operator as replies and still return 0.
  const std::optional<HostRequest> request = DecodeHostMessage(bytes, length);
  if (!request) {
    lastError_ = "kormsim: unknown shell message";
    return 1;
  }
  const Clock::time_point now = Clock::now();
  switch (request->kind) {
    case HostRequest::Kind::kLoadLevel:
      if (settings_.faults.loadlevel) {
        lastError_ = "kormsim: load level failed (injected)";
        return 1;
      }
      if (!levels_.HasMaps()) {
        lastError_ = "kormsim: no maps to load";
        return 1;
      }
      StartLevel(0, now);
      return 0;
    case HostRequest::Kind::kNextLevel:
      if (!levels_.HasMaps()) {
        out_.Reply("No levels to rotate");
        return 0;
      }
      // With no level running NextIndex is 0, so "next level" then starts the first map.
      StartLevel(levels_.NextIndex(), now);
      return 0;
    case HostRequest::Kind::kSelectLevel:
      if (!request->level || !levels_.IsValid(*request->level)) {
        out_.Reply("Level index " + (request->level ? std::to_string(*request->level) : std::string("?")) +
                   " is not in the list of " + std::to_string(levels_.MapCount()) + " levels");
        return 0;
      }
      StartLevel(*request->level, now);
      return 0;
    case HostRequest::Kind::kConsoleCommand:
      // The console gets a null session while nothing is hosted. A hang request only sets the
      // flag, so the hang happens in the next RunFrame, not in this call.
      if (RunConsoleCommand(request->command, session_ ? &*session_ : nullptr, out_) == ConsoleEffect::kHangNextFrame) {
        hangRequested_ = true;
      }
      return 0;
  }
  return 1;
}

void SimEngine::StartLevel(int index, Clock::time_point now) {
  // The ending message goes out even when no level was running, then the start. All three are
  // queued, so the host sees them at the next Deliver.
  out_.Shell(EncodeLevelEnding());
  levels_.Start(index, now);
  out_.Shell(EncodeLevelStarted(index));
  out_.Line("Level started: " + levels_.MapName(index));
}

int32_t SimEngine::DropClient(uint32_t clientId) {
  return session_ && session_->Drop(clientId, "dropped by the host") ? 1 : 0;
}

int32_t SimEngine::QueryClientPing(uint32_t clientId, float* seconds) {
  if (seconds == nullptr) return 0;
  const std::optional<double> ping = session_ ? session_->PingSeconds(clientId) : std::nullopt;
  *seconds = static_cast<float>(ping.value_or(0.0));
  return ping ? 1 : 0;
}

int32_t SimEngine::FetchLastError(char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Truncates to fit with a NUL: a size of 5 copies 4 bytes and returns 4. The text is kept for
  // later calls.
  const std::size_t n = std::min(lastError_.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, lastError_.data(), n);
  buffer[n] = '\0';
  return static_cast<int32_t>(n);
}

int32_t SimEngine::RunFrame(uint32_t) {
  // Injected frame faults count from the first level load, so a test can
  // wait for the host's start to finish before the fault hits: the host's
  // own frames between hosting and the load do not move the count.
  const uint64_t frame = levels_.Current() ? ++frames_ : 0;
  // A fault count of 0 means never, and frame 0 (before the load) is no fault's.
  const auto due = [frame](uint64_t at) { return frame != 0 && frame == at; };
  // A failed engine stays failed: every later frame returns 0 without new error text, though the
  // count above still advances.
  if (failed_) return 0;
  if (due(settings_.faults.hangAt) || hangRequested_) {
    // Straight to the process's error stream: the host's console cannot show
    // it while the frame holds the host's lock.
    std::fprintf(stderr, "kormsim: frame %llu hangs (%s)\n", static_cast<unsigned long long>(frame),
                 hangRequested_ ? "requested" : "injected");
    std::fflush(stderr);
    HangForever();
    return 0;
  }
  if (due(settings_.faults.runframeAt)) {
    failed_ = true;
    return Fail("kormsim: frame " + std::to_string(frame) + " failed (injected)");
  }
  // The out-of-memory notice goes out only when a handler is attached, and it does not stop the
  // frame.
  if (due(settings_.faults.oomAt) && handler_ != nullptr) handler_->NotifyOutOfMemory();

  const Clock::time_point now = Clock::now();
  // Expiry is checked before polling, so the poll already gets the new map name. With a 60 s limit
  // started at t=0, rotation happens on the first frame at or after t=60 s.
  if (levels_.Expired(now)) StartLevel(levels_.NextIndex(), now);
  if (session_) session_->Poll(now, levels_.CurrentMap());
  Deliver();
  return 1;
}

void SimEngine::Deliver() {
  // The handler may call back into the engine (a kick while it reads a player
  // record); what that queues goes out in this same loop.
  for (std::size_t i = 0; i < kMaxCallbacksPerFrame; ++i) {
    // At most 4096 callbacks per frame; the rest wait in the outbox for the next frame, and
    // without a handler popped ones are dropped.
    std::optional<Callback> c = out_.Pop();
    if (!c) return;
    if (handler_ == nullptr) continue;
    if (c->kind == Callback::Kind::kShell) {
      handler_->NotifyShellMessage(c->shell.data(), static_cast<uint32_t>(c->shell.size()));
    } else {
      handler_->NotifyConsoleText(c->line.c_str());
    }
  }
}

}  // namespace kormsim
