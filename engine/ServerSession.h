// ServerSession: one server run, apart from any view of it. It owns the
// engine it obtained, the per-start block (UpdateShared: lock, stop event,
// owner gate), the state the engine's callbacks write (admin::ServerState)
// and the update thread. It runs the start steps that involve the engine and
// the stop, and gives a view what it needs: a snapshot of the state and the
// operator's actions carried out under the lock.
//
// Threads. The owner thread (the window thread in the program) makes, starts,
// stops and destroys the session; the start steps and Stop run there. The
// update thread runs the passes and, inside engine calls, the callbacks: the
// engine calls the block's gate handler, which forwards to this object's
// handler, which hands each callback to the state under the lock. Snapshot,
// PostAction, the Try* reads and NowSeconds may be called on any thread.
//
// Locks. m_lock stands for the critical section of the current start's block
// (none between starts, when no other thread exists). The state (m_state)
// and the engine (m_engine) are guarded by it: only StateLock and
// BoundedStateLock (engine/StateLock.h) hand them out, and clang's
// thread-safety analysis rejects any other use. The start steps reach the
// engine before the update thread exists through StartEngine(), which
// refuses once it runs. Two flags of the state are atomics and are read
// without the lock (StepFailedUnlocked, LevelChangingUnlocked).
// While no block is current (before Open, after Stop, after a strand) the
// locks enter nothing and the start steps reach the engine without them, so
// the any-thread calls exclude only the update thread, not the owner's start
// steps and Stop: today the one view runs on the owner thread; a view on a
// thread of its own needs the session to keep a lock of its own for those
// times first.
//
// A stuck update thread. A stop waits SessionDeps::stopTimeout for the update
// thread; one that has not ended by then leaves the run in these states,
// named so wherever the code deals with them:
//  - stranded: the thread was let go (detached) and the block's gate closed
//    (UpdateShared::Strand, UpdateThread::StopResult::kStranded): it enters
//    no session code again, but may still be inside the engine and may hold
//    the old block's lock for good. The session drops that block; its locks
//    then hand the state out without entering anything.
//  - forfeit: the thread was stranded while it ran session code (a callback
//    stuck outside the engine, say on a file) that did not finish within
//    kOwnerWorkGrace (UpdateThread::StopResult::kForfeit). That code may go
//    on using the session, its block and its state for as long as it likes:
//    the session keeps them, takes neither lock again and starts no more,
//    and its owner never destroys it (the program leaves it to the end of
//    the process). Forfeit() says so.
//  - pinned: the engine a stranded thread may still be inside. It is never
//    called, detached or released again and its library is never unloaded
//    (SessionDeps::onEnginePinned, EngineLibrary::Pin). EnginePinned() says
//    so.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/PlayerInfo.h"
#include "admin/ServerState.h"
#include "admin/bans/ConsoleCommand.h"
#include "engine/EngineProvider.h"
#include "engine/ResourceList.h"
#include "engine/RunLock.h"
#include "engine/ServerEngine.h"
#include "engine/UpdateShared.h"
#include "engine/UpdateStep.h"
#include "engine/UpdateThread.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ThreadAnnotations.h"
#include "platform/os/WallClock.h"

namespace config {
class GameOptions;
}  // namespace config

namespace engine {

// Starts the update thread for a start of the server; false when no thread
// could be started. The production starter runs paced passes on the tick
// clock; tests start a thread that only waits for the stop event, or none.
using UpdateThreadStarter =
    std::function<bool(UpdateThread& thread, std::shared_ptr<UpdateShared> shared, UpdateStepHost& host)>;

// What the session needs from outside. The pointers are not owned and must
// outlive the session.
struct SessionDeps {
  EngineProvider* engineProvider = nullptr;
  platform::WallClock* wallClock = nullptr;  // join times, local times, running times (null: system)
  // Where the resource archive list looks (default: the working folder).
  ResourceSources resources = SystemResourceSources();
  // Where the ban list and the IP log are read and written (default: the
  // working folder); `resources` asks its own.
  platform::FileSystem* files = &platform::FileSystem::Default();
  // Null: paced passes on the system clock (UpdateThread::StartPasses).
  UpdateThreadStarter startUpdateThread;
  std::chrono::milliseconds stopTimeout = kUpdateStopTimeout;
  // How long an operator action waits for the lock before it is dropped
  // (BoundedStateLock): long enough for any pass of a healthy engine.
  std::chrono::milliseconds engineCallWait{6000};
  // Called once when the engine is pinned: its library must then stay
  // loaded for the rest of the process.
  std::function<void()> onEnginePinned;
};

// Who an operator's view names in the admin log.
inline constexpr std::string_view kWindowOperator = "window";
inline constexpr std::string_view kHeadlessOperator = "headless input";

// An operator's request, from whichever view made it.
struct OperatorAction {
  enum class Kind { kConsoleCommand, kKick, kNextLevel, kSelectLevel };
  Kind kind = Kind::kNextLevel;
  std::string command;                             // kConsoleCommand
  int32_t number = 0;                              // kKick: the client id; kSelectLevel: the level row
  std::string who = std::string(kWindowOperator);  // kKick: named in the admin log

  static OperatorAction ConsoleCommand(std::string text) { return {Kind::kConsoleCommand, std::move(text), 0}; }
  static OperatorAction Kick(uint32_t clientId, std::string_view who = kWindowOperator) {
    return {Kind::kKick, {}, static_cast<int32_t>(clientId), std::string(who)};
  }
  static OperatorAction NextLevel() { return {Kind::kNextLevel, {}, 0}; }
  static OperatorAction SelectLevel(int row) { return {Kind::kSelectLevel, {}, row}; }
};

enum class ActionResult {
  kDone,      // handed to the engine
  kBusy,      // the engine kept the lock for engineCallWait: not sent
  kNoEngine,  // no engine is held: nothing to send it to
};

// The answer to one of the console's own commands.
struct ConsoleReply {
  ActionResult result = ActionResult::kDone;  // kBusy: the lock was not had, nothing was done
  std::vector<std::string> lines;             // to print at once, in order
};

// What a view shows, copied under the lock at one moment.
struct SessionSnapshot {
  std::vector<admin::ServerState::PlayerRow> players;
  int totalPlayers = 0;
  int currentLevel = -1;
  std::vector<std::string> pendingLines;  // queued, still to be shown
  // The configured game, as the last host step set it.
  std::string serverName;
  int32_t gameType = 0;
  int playerLimit = 0;
  std::vector<std::string> levels;
};

class ServerSession final : private ServerAppHandler, private UpdateStepHost, private admin::ServerStateEnvironment {
 public:
  explicit ServerSession(SessionDeps deps);
  ~ServerSession();  // Stop()
  ServerSession(const ServerSession&) = delete;
  ServerSession& operator=(const ServerSession&) = delete;

  // --- the start steps (owner thread, in this order; false: the step
  // failed, EngineReason() then has the engine's word) ---
  // A fresh block and the engine; false when forfeit, pinned or refused.
  bool Open();
  bool AttachHandler();
  bool LoadResources();
  // The lines queued since the last stop (the engine's word on loading);
  // the state is then made ready for a run.
  std::vector<std::string> BeginRun();
  void UseLogFiles(std::string ipLogPath, std::string banListPath);
  bool SelectNetService();
  // The game options record and the session's host step.
  bool Host(const config::GameOptions& record, const std::string& sessionName, int32_t gameType,
            const std::vector<std::string>& levels);
  bool LoadGameCode();
  bool StartUpdateThread();
  // The load-level message, under the lock (waiting at most engineCallWait):
  // true when delivered; otherwise `reason` is the engine's word, empty when
  // the engine kept the lock and was not asked.
  bool PostLoadLevel(std::string& reason);
  // The engine's last-error text after a failed step; empty without an
  // engine. Before the update thread only.
  std::string EngineReason();

  struct StopOutcome {
    bool threadRan = false;
    std::vector<std::string> lines;  // what the engine said last, to show
  };
  // Stops the update thread (with every stuck-thread outcome), lets the
  // engine go and clears the state. Owner thread.
  StopOutcome Stop();

  // --- owner thread ---
  bool EngineHeld() const { return m_held; }
  bool UpdateThreadRunning() const { return m_updateThread.IsRunning(); }
  bool Running() const { return m_held && m_updateThread.IsRunning(); }
  bool EnginePinned() const { return m_pinned.load(); }
  bool Forfeit() const { return m_forfeit.load(); }
  // Told (on the thread inside the engine) when the engine runs out of
  // memory; set by the view, which must clear it before it goes.
  void SetOutOfMemoryNotice(std::function<void()> notice);

  // --- any thread ---
  bool StepFailedUnlocked() const;
  bool LevelChangingUnlocked() const;
  int64_t NowSeconds() override;
  // Null when the lock was not had within `wait`, or the session is forfeit.
  std::optional<SessionSnapshot> Snapshot(std::chrono::milliseconds wait);
  // Carries out an operator's action under the lock, waiting at most
  // engineCallWait for it.
  ActionResult PostAction(const OperatorAction& action);
  // One of the console's own commands (admin/bans/ConsoleCommand.h, never a
  // shell line), carried out under the lock, waiting at most engineCallWait:
  // a ban by client id kicks the client once the file holds the ban. Works
  // with or without an engine (the kick then has none to ask). `who` is
  // named in the admin log.
  ConsoleReply RunConsoleCommand(const admin::ConsoleCommand& command, std::string_view who);
  // Without waiting for the lock (a busy lock gives nothing): the refresh's
  // reads, and one client's ping from the engine (null also without one).
  // Taking the refresh input also polls the ban list (hand edits, ended
  // entries: their lines come with the input) and counts the bans in force.
  std::optional<admin::ServerState::RefreshInput> TryTakeRefreshInput();
  std::optional<std::vector<admin::ServerState::PlayerRow>> TryPlayerRows();
  std::optional<float> TryClientPing(uint32_t clientId);

  // The callbacks as the session receives them (the engine's thread).
  void OnShellMessage(const uint8_t* data, uint32_t length);
  void OnConsoleOutput(const char* text);

  // Reads of the state that wait for the lock, for tests; empty once
  // forfeit. Call only when no other thread can keep the lock.
  int TotalPlayers();
  int CurrentLevel();
  admin::ConnectionSlot Slot(int32_t clientId);
  std::vector<admin::CPlayerInfo> PlayersSnapshot();
  std::vector<std::string> PendingLinesSnapshot();

 private:
  friend class StateLock;
  friend class BoundedStateLock;

  // ServerAppHandler: reached through the block's gate.
  int32_t NotifyShellMessage(const uint8_t* data, uint32_t length) override;
  int32_t NotifyConsoleText(const char* text) override;
  int32_t NotifyOutOfMemory() override;
  int32_t NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;

  // UpdateStepHost (update thread, lock held, inside the gate)
  ServerEngine* StepEngine() override;
  bool StepFailed() override { return StepFailedUnlocked(); }
  void RecordStepFailure(std::string engineError) override;

  // admin::ServerStateEnvironment (the state's handlers, lock held)
  admin::LocalTime NowLocal() override;
  bool DropClient(int32_t clientId) override;

  // The engine for the start steps: null without one; aborts once the
  // update thread runs (it must then be had through a lock).
  ServerEngine* StartEngine();

  SessionDeps m_deps;
  platform::SystemWallClock m_systemWallClock;

  RunLock m_lock;
  admin::ServerState m_state KORM_GUARDED_BY(m_lock);
  // The block's forwarding engine while one is held.
  ServerEngine* m_engine KORM_GUARDED_BY(m_lock) = nullptr;
  SessionSnapshot m_configured KORM_GUARDED_BY(m_lock);  // its game fields only

  bool m_held = false;  // m_engine is set; owner thread
  std::atomic<bool> m_pinned{false};
  std::atomic<bool> m_forfeit{false};  // set on the owner thread; Snapshot reads it on any
  UpdateThread m_updateThread;

  std::mutex m_noticeMutex;
  std::function<void()> m_outOfMemoryNotice;  // m_noticeMutex
};

}  // namespace engine
