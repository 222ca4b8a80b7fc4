// The per-start block that a server session (engine/ServerSession.h) shares
// with its update thread, which co-owns it (std::shared_ptr), so it outlives
// the session when the thread is stranded (the stuck-thread words are
// defined in ServerSession.h). The thread touches nothing of the session
// except through the owner gate below.
//
// It holds:
//  - the lock (Lock): re-entrant; the session's m_lock stands for it and
//    guards the engine and all state that engine callbacks write;
//  - the stop event (StopEvent): manual-reset; ends the update thread;
//  - the owner gate: session code ("owner work") runs only inside
//    WithOwner, one thread at a time (re-entrant). Strand closes the gate:
//    later WithOwner calls do nothing, and Strand waits a bounded time for
//    owner work in progress;
//  - a forwarding callback handler (Handler): attached to the engine in
//    place of the session; it forwards each callback through the gate and
//    answers 0 once the gate is closed;
//  - a forwarding engine (Engine): the engine as the session must call it.
//    A call made from inside owner work leaves the gate for its length, so
//    an engine that never comes back (an auto-kick's DropClient made inside
//    a callback) does not keep Strand waiting. If the gate was closed
//    meanwhile, the thread does not return into session code that may be
//    gone: it is parked for good (the engine is pinned anyway);
//  - whether the running thread has been recorded by its starter.
//
// The session makes one block per start and drops it at the stop. Any
// thread may use any member.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/ServerEngine.h"
#include "platform/os/CriticalSection.h"
#include "platform/os/ManualResetEvent.h"

namespace engine {

class UpdateShared {
 public:
  // Told (on the parked thread) when a thread that came back from the
  // engine after Strand is parked for good.
  using ParkNotice = std::function<void()>;

  // `target` is the session's own handler; it must stay alive until the
  // gate is closed or the block is gone. Null forwards nothing.
  explicit UpdateShared(ServerAppHandler* target = nullptr, ParkNotice parked = nullptr);
  UpdateShared(const UpdateShared&) = delete;
  UpdateShared& operator=(const UpdateShared&) = delete;

  platform::CriticalSection& Lock() { return lock_; }
  platform::ManualResetEvent& StopEvent() { return stop_; }

  // Runs `fn` as owner work while the gate is open; false (fn not run) once
  // it is closed. Waits while another thread does owner work. Re-entrant.
  bool WithOwner(const std::function<void()>& fn);

  // Closes the gate and waits at most `wait` for owner work in progress;
  // true when none is left (owner work waiting in an engine call does not
  // count): the thread is then stranded, otherwise what it works on is
  // forfeit. Called by the owner, outside owner work of other threads.
  bool Strand(std::chrono::milliseconds wait);
  bool IsStranded() const { return stranded_.load(); }

  // The handler to attach to the engine.
  ServerAppHandler& Handler() { return handler_; }

  // The engine the session calls through; forwards to `engine` (set it
  // before use, on the owner's thread, while no update thread runs).
  void SetEngine(ServerEngine* engine) { engine_.Target(engine); }
  ServerEngine& Engine() { return engine_; }

  // Set by UpdateThread once the thread is recorded, cleared when it stops.
  bool ThreadRecorded() const { return recorded_.load(); }
  void SetThreadRecorded(bool recorded) { recorded_.store(recorded); }

 private:
  class ForwardingHandler final : public ServerAppHandler {
   public:
    ForwardingHandler(UpdateShared& shared, ServerAppHandler* target) : shared_(shared), target_(target) {}
    int32_t NotifyShellMessage(const uint8_t* data, uint32_t length) override;
    int32_t NotifyConsoleText(const char* text) override;
    int32_t NotifyOutOfMemory() override;
    int32_t NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;

   private:
    UpdateShared& shared_;
    ServerAppHandler* target_;
  };

  class ForwardingEngine final : public ServerEngine {
   public:
    explicit ForwardingEngine(UpdateShared& shared) : shared_(shared) {}
    void Target(ServerEngine* engine) { target_ = engine; }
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
    template <typename Call>
    int32_t Forward(Call call);

    UpdateShared& shared_;
    ServerEngine* target_ = nullptr;
  };

  // Runs `call` (a call into the engine) outside the gate when this thread
  // is doing owner work; see the class comment.
  void OutsideOwner(const std::function<void()>& call);
  void LeaveOwner();

  platform::CriticalSection lock_;
  platform::ManualResetEvent stop_;
  std::mutex gateMutex_;
  std::condition_variable gateFree_;
  std::thread::id holder_;             // thread doing owner work, none when free; gateMutex_
  int depth_ = 0;                      // holder_'s nesting of WithOwner; gateMutex_
  std::atomic<bool> stranded_{false};  // written under gateMutex_
  std::atomic<bool> recorded_{false};
  ParkNotice parked_;
  ForwardingHandler handler_;
  ForwardingEngine engine_;
};

}  // namespace engine
